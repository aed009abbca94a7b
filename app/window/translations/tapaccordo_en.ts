<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Tapaccordo</name>
    <message>
        <source>Més de 89 veus pot portar problemes</source>
        <translation>More than 89 voices may bring problems</translation>
    </message>
    <message>
        <source>No hi ha espai per aquesta nota. Fer servir un Tempsminim inferior</source>
        <translation>There is no room for this note. Use a smaller minimum note value</translation>
    </message>
    <message>
        <source>Sobrepasada la durada</source>
        <translation>The piece is too long</translation>
    </message>
    <message>
        <source>conflicte amb &lt;divisions&gt;</source>
        <translation>conflict with &lt;divisions&gt;</translation>
    </message>
    <message>
        <source>en el compàs%1 hi ha més notes</source>
        <translation>in bar %1 there are more notes</translation>
    </message>
</context>
</TS>
