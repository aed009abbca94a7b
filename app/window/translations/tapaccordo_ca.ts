<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca">
<context>
    <name>Tapaccordo</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fitxer</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opcions</translation>
    </message>
    <message>
        <source>&amp;Practice</source>
        <translation>&amp;Pràctica</translation>
    </message>
    <message>
        <source>&amp;VoiceMap</source>
        <translation>&amp;Mapa de veus</translation>
    </message>
    <message>
        <source>All voices/all keyboard (default)</source>
        <translation>Totes les veus/tot el teclat (per defecte)</translation>
    </message>
    <message>
        <source>Bar:</source>
        <translation>Compàs:</translation>
    </message>
    <message>
        <source>Change keyboard split</source>
        <translation>Canvia la divisió del teclat</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Canvia</translation>
    </message>
    <message>
        <source>Don't use voice balance when using two hands</source>
        <translation>No facis servir l'equilibri de veus amb dues mans</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Surt</translation>
    </message>
    <message>
        <source>Go to bar ..</source>
        <translation>Ves al compàs ..</translation>
    </message>
    <message>
        <source>Left hand + Right hand</source>
        <translation>Mà esquerra + mà dreta</translation>
    </message>
    <message>
        <source>Left hand:</source>
        <translation>Mà esquerra:</translation>
    </message>
    <message>
        <source>Listen from here</source>
        <translation>Escolta des d'aquí</translation>
    </message>
    <message>
        <source>Listening tempo ..</source>
        <translation>Tempo d'escolta ..</translation>
    </message>
    <message>
        <source>Load Map</source>
        <translation>Carrega el mapa</translation>
    </message>
    <message>
        <source>Loop bars ..</source>
        <translation>Repeteix compassos ..</translation>
    </message>
    <message>
        <source>Minimum note/value</source>
        <translation>Nota/valor mínim</translation>
    </message>
    <message>
        <source>Open Midi File</source>
        <translation>Obre un fitxer MIDI</translation>
    </message>
    <message>
        <source>Open MidiXML File</source>
        <translation>Obre un fitxer MidiXML</translation>
    </message>
    <message>
        <source>Open MusicXML File</source>
        <translation>Obre un fitxer MusicXML</translation>
    </message>
    <message>
        <source>Playing all notes</source>
        <translation>Tocant totes les notes</translation>
    </message>
    <message>
        <source>Right hand:</source>
        <translation>Mà dreta:</translation>
    </message>
    <message>
        <source>Save Map As</source>
        <translation>Desa el mapa com a</translation>
    </message>
    <message>
        <source>Save Map</source>
        <translation>Desa el mapa</translation>
    </message>
    <message>
        <source>Save performance as MIDI...</source>
        <translation>Desa la interpretació com a MIDI...</translation>
    </message>
    <message>
        <source>Select Input Midi Device</source>
        <translation>Tria l'entrada MIDI</translation>
    </message>
    <message>
        <source>Select Output Midi Device</source>
        <translation>Tria la sortida MIDI</translation>
    </message>
    <message>
        <source>Show Map</source>
        <translation>Mostra el mapa</translation>
    </message>
    <message>
        <source>Show Voices</source>
        <translation>Mostra les veus</translation>
    </message>
    <message>
        <source>Show notes and voices</source>
        <translation>Mostra notes i veus</translation>
    </message>
    <message>
        <source>Split by pitch</source>
        <translation>Divideix per altura</translation>
    </message>
    <message>
        <source>Start playing</source>
        <translation>Comença a tocar</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Para de tocar</translation>
    </message>
    <message>
        <source>The program plays the left hand</source>
        <translation>El programa toca la mà esquerra</translation>
    </message>
    <message>
        <source>The program plays the right hand</source>
        <translation>El programa toca la mà dreta</translation>
    </message>
    <message>
        <source>Time signature</source>
        <translation>Compàs de la peça</translation>
    </message>
    <message>
        <source>Variable Left/Right hands</source>
        <translation>Mans esquerra/dreta variables</translation>
    </message>
    <message>
        <source>Voice balance (map)</source>
        <translation>Equilibri de veus (mapa)</translation>
    </message>
    <message>
        <source>First Open a File</source>
        <translation>Primer obre un fitxer</translation>
    </message>
    <message>
        <source>Processing file</source>
        <translation>Processant el fitxer</translation>
    </message>
    <message>
        <source>No notes found. Please open a music file again</source>
        <translation>No s'han trobat notes. Torna a obrir un fitxer de música</translation>
    </message>
    <message>
        <source>Voices of the piece:</source>
        <translation>Veus de la peça:</translation>
    </message>
    <message>
        <source>Right hand: Voice or from voice - to voice (none=0)</source>
        <translation>Mà dreta: veu o de la veu - a la veu (cap=0)</translation>
    </message>
    <message>
        <source>Left hand: Voice or from voice - to voice</source>
        <translation>Mà esquerra: veu o de la veu - a la veu</translation>
    </message>
    <message>
        <source>Examples: 1, 1-2, 1-3</source>
        <translation>Exemples: 1, 1-2, 1-3</translation>
    </message>
    <message>
        <source>Second bar must be higher than first</source>
        <translation>El segon compàs ha de ser més alt que el primer</translation>
    </message>
</context>
</TS>
