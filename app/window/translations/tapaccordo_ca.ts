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
        <source>&amp;View</source>
        <translation>&amp;Visualització</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <source>All voices/all keyboard (default)</source>
        <translation>Totes les veus/tot el teclat (per defecte)</translation>
    </message>
    <message>
        <source>Bar:</source>
        <translation>Comp.:</translation>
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
        <source>Go to bar:</source>
        <translation>Al compàs:</translation>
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
        <source>Right hand:</source>
        <translation>Mà dreta:</translation>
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
        <translation>Compassos en bucle ..</translation>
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
        <translation>Tria el dispositiu MIDI d'entrada</translation>
    </message>
    <message>
        <source>Select Output Midi Device</source>
        <translation>Tria el dispositiu MIDI de sortida</translation>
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
        <translation>Mostra les notes i les veus</translation>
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
        <translation>Indicació de compàs</translation>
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
        <source>Count-in</source>
        <translation>Compte enrere</translation>
    </message>
    <message>
        <source>Metronome</source>
        <translation>Metrònom</translation>
    </message>
    <message>
        <source>Staff</source>
        <translation>Pentagrama</translation>
    </message>
    <message>
        <source>Keyboard and chord roll</source>
        <translation>Teclat i rotlle d'acords</translation>
    </message>
    <message>
        <source>Computer keyboard map</source>
        <translation>Mapa del teclat de l'ordinador</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Dreceres</translation>
    </message>
    <message>
        <source>Where settings live</source>
        <translation>On es desen els ajustos</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versió</translation>
    </message>
    <message>
        <source>The bar being played</source>
        <translation>El compàs que es toca</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>compàs</translation>
    </message>
    <message>
        <source>Type a bar number to go there</source>
        <translation>Escriu un número de compàs per anar-hi</translation>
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
        <source>Ex: 2, 3-5, 0 </source>
        <translation>Ex.: 2, 3-5, 0 </translation>
    </message>
    <message>
        <source>(Actual Split Note=%1)</source>
        <translation>(Nota de divisió actual=%1)</translation>
    </message>
    <message>
        <source>Second bar must be higher than first</source>
        <translation>El segon compàs ha de ser més alt que el primer</translation>
    </message>
    <message>
        <source>Voice %1 does not exist</source>
        <translation>La veu %1 no existeix</translation>
    </message>
    <message>
        <source>Split-Note: %1</source>
        <translation>Nota de divisió: %1</translation>
    </message>
    <message>
        <source>Split-Note: </source>
        <translation>Nota de divisió: </translation>
    </message>
    <message>
        <source>Join all voices in specific bars.</source>
        <translation>Ajunta totes les veus en compassos concrets.</translation>
    </message>
    <message>
        <source>Format: Begin Bar - End Bar (included)</source>
        <translation>Format: compàs inicial - compàs final (inclòs)</translation>
    </message>
    <message>
        <source>Example :12-24: from bar 12 to bar 24 right hand play all voices</source>
        <translation>Exemple :12-24: del compàs 12 al 24 la mà dreta toca totes les veus</translation>
    </message>
    <message>
        <source>To return playing with two hands enter * between the bars affected</source>
        <translation>Per tornar a tocar amb dues mans escriu * entre els compassos afectats</translation>
    </message>
    <message>
        <source>Example:20*24: from bar 20 to bar 24 joining is canceled</source>
        <translation>Exemple:20*24: del compàs 20 al 24 s'anul·la la unió</translation>
    </message>
    <message>
        <source>To delete all joining bar-voices in memory enter 0</source>
        <translation>Per esborrar totes les unions de compassos i veus en memòria escriu 0</translation>
    </message>
    <message>
        <source>Enter nothing to finish</source>
        <translation>No escriguis res per acabar</translation>
    </message>
    <message>
        <source>Split by pitch: each chord's notes below the split note go to the left hand, the rest to the right</source>
        <translation>Divideix per altura: les notes de cada acord per sota de la nota de divisió van a la mà esquerra, la resta a la dreta</translation>
    </message>
    <message>
        <source>Split note: a number (C4=60, C#4=61, D4=62,...) or a name (E4, F#3, Bb2)</source>
        <translation>Nota de divisió: un número (C4=60, C#4=61, D4=62,...) o un nom (E4, F#3, Bb2)</translation>
    </message>
    <message>
        <source>Nothing keeps the actual Split-Note number= %1</source>
        <translation>Sense res es manté la nota de divisió actual= %1</translation>
    </message>
    <message>
        <source>Enter Split-Note number (when playing with two hands)</source>
        <translation>Escriu el número de la nota de divisió (quan es toca amb dues mans)</translation>
    </message>
    <message>
        <source>C4=60, C#4=61, D4=62,...etc</source>
        <translation>C4=60, C#4=61, D4=62,...etc.</translation>
    </message>
    <message>
        <source>Actual Split-Note number= %1</source>
        <translation>Nota de divisió actual= %1</translation>
    </message>
    <message>
        <source>The split note is a MIDI note number from 0 to 127 or a note name with its octave, middle C being C4 (=60): for example 64, E4, F#3 or Bb2.</source>
        <translation>La nota de divisió és un número de nota MIDI de 0 a 127 o un nom de nota amb la seva octava, on el do central és C4 (=60): per exemple 64, E4, F#3 o Bb2.</translation>
    </message>
    <message>
        <source>Bar , Voice(-Voice) , % (to finish enter nothing)</source>
        <translation>Compàs , Veu(-Veu) , % (per acabar no escriguis res)</translation>
    </message>
    <message>
        <source>Examples:</source>
        <translation>Exemples:</translation>
    </message>
    <message>
        <source>1,2-4,15: in bar#1 sound level of voices 2,3,4 decrease a 15%</source>
        <translation>1,2-4,15: al compàs 1 el volum de les veus 2,3,4 baixa un 15%</translation>
    </message>
    <message>
        <source>23,2,0: In bar#23 voice 2 returns to maximum loudness (-0%)</source>
        <translation>23,2,0: al compàs 23 la veu 2 torna al volum màxim (-0%)</translation>
    </message>
    <message>
        <source>23,1,17: In bar#23 voice 1 level decrease a 17%</source>
        <translation>23,1,17: al compàs 23 el volum de la veu 1 baixa un 17%</translation>
    </message>
    <message>
        <source>(percentage is always absolut -in reference to the maximum-, not relative to the previous state)</source>
        <translation>(el percentatge és sempre absolut -respecte al màxim-, no relatiu a l'estat anterior)</translation>
    </message>
    <message>
        <source>To delete a bar data enter bar,0 (Ex. 23,0)</source>
        <translation>Per esborrar les dades d'un compàs escriu compàs,0 (Ex. 23,0)</translation>
    </message>
    <message>
        <source>To delete all the map enter 0</source>
        <translation>Per esborrar tot el mapa escriu 0</translation>
    </message>
    <message>
        <source>Error with the data entered. Please enter again</source>
        <translation>Error en les dades escrites. Torna-les a escriure</translation>
    </message>
    <message>
        <source>Minimum note/value (for midi/midixml files)</source>
        <translation>Nota/valor mínim (per a fitxers midi/midixml)</translation>
    </message>
    <message>
        <source>(tipically as a divisor of a crotchet)(RET=default=64)</source>
        <translation>(normalment com a divisor d'una negra)(RET=per defecte=64)</translation>
    </message>
    <message>
        <source>(Save map when you find the best value)</source>
        <translation>(Desa el mapa quan trobis el millor valor)</translation>
    </message>
    <message>
        <source>Value-NoteDivisor=%1</source>
        <translation>Valor-DivisorDeNota=%1</translation>
    </message>
    <message>
        <source>Number of 'time units' per bar (only if this information is not included in the file)</source>
        <translation>Nombre d''unitats de temps' per compàs (només si el fitxer no porta aquesta informació)</translation>
    </message>
    <message>
        <source>'time units': %1 / Remember to save map</source>
        <translation>'unitats de temps': %1 / Recorda desar el mapa</translation>
    </message>
    <message>
        <source>Not possible with MusicXML files, convert to Midi</source>
        <translation>No és possible amb fitxers MusicXML, converteix-lo a MIDI</translation>
    </message>
    <message>
        <source>Metafiles *.map</source>
        <translation>Metafitxers *.map</translation>
    </message>
    <message>
        <source>The map file %1 is not used: its first line "%2" is not a bar count from 0 to %3.</source>
        <translation>No es fa servir el fitxer de mapa %1: la primera línia "%2" no és un nombre de compassos de 0 a %3.</translation>
    </message>
    <message>
        <source>The map file %1 could not be written (%2). The map on disk was not changed.</source>
        <translation>No s'ha pogut escriure el fitxer de mapa %1 (%2). El mapa del disc no ha canviat.</translation>
    </message>
    <message>
        <source>%1. The map was not saved.</source>
        <translation>%1. No s'ha desat el mapa.</translation>
    </message>
    <message>
        <source>The converter korvexal did not finish %1 after %2 pauses: it was stopped.</source>
        <translation>El convertidor korvexal no ha acabat %1 després de %2 pauses: s'ha aturat.</translation>
    </message>
    <message>
        <source>The converter korvexal ended without writing %1</source>
        <translation>El convertidor korvexal ha acabat sense escriure %1</translation>
    </message>
    <message>
        <source>All voices: a MIDI piece opens with every voice in one hand</source>
        <translation>Totes les veus: una peça MIDI s'obre amb totes les veus en una mà</translation>
    </message>
    <message>
        <source>The program has generated the midiXML file: %1 (in the same folder).</source>
        <translation>El programa ha generat el fitxer midiXML: %1 (a la mateixa carpeta).</translation>
    </message>
    <message>
        <source>The program has generated the midiXML file: %1 (the folder of the piece cannot be written).</source>
        <translation>El programa ha generat el fitxer midiXML: %1 (no es pot escriure a la carpeta de la peça).</translation>
    </message>
    <message>
        <source>From now you can open this file directly.</source>
        <translation>D'ara endavant pots obrir aquest fitxer directament.</translation>
    </message>
    <message>
        <source>This file has not extension '.mid' or '.midi'. Try again or open as MidiXML file</source>
        <translation>Aquest fitxer no té l'extensió '.mid' o '.midi'. Torna-ho a provar o obre'l com a fitxer MidiXML</translation>
    </message>
    <message>
        <source>Processing midiXML file</source>
        <translation>Processant el fitxer midiXML</translation>
    </message>
    <message>
        <source>This file has not extension '.midxml' nor '.xmid'. Try again or open as midi file</source>
        <translation>Aquest fitxer no té l'extensió '.midxml' ni '.xmid'. Torna-ho a provar o obre'l com a fitxer MIDI</translation>
    </message>
    <message>
        <source>I (the PC) need some micro pause, sorry</source>
        <translation>Necessito (l'ordinador) una micropausa, perdona</translation>
    </message>
    <message>
        <source>You can continue opening the midi/midiXML file now.....</source>
        <translation>Ara pots continuar obrint el fitxer midi/midiXML.....</translation>
    </message>
    <message>
        <source>If you have a music editor that imports MusicXML files and exports Midi files try also doing this conversion. Probably the Midi file will work better with Tapaccordo than the MusicXML file.</source>
        <translation>Si tens un editor de música que importi fitxers MusicXML i exporti fitxers MIDI, prova també de fer aquesta conversió. Probablement el fitxer MIDI funcionarà millor amb Tapaccordo que el fitxer MusicXML.</translation>
    </message>
    <message>
        <source>This file has not extension '.xml'. Try again or open as MidiXML file</source>
        <translation>Aquest fitxer no té l'extensió '.xml'. Torna-ho a provar o obre'l com a fitxer MidiXML</translation>
    </message>
    <message>
        <source>MusicXML file not read: %1</source>
        <translation>Fitxer MusicXML no llegit: %1</translation>
    </message>
    <message>
        <source>Nothing in this MusicXML file can be played: %1</source>
        <translation>No es pot tocar res d'aquest fitxer MusicXML: %1</translation>
    </message>
    <message>
        <source>Left hand + Right hand kept: left hand voices %1, right hand voices %2</source>
        <translation>Es manté mà esquerra + mà dreta: veus de la mà esquerra %1, veus de la mà dreta %2</translation>
    </message>
    <message>
        <source>All voices: the hands' voices of the earlier piece do not both play in this one</source>
        <translation>Totes les veus: les veus de les mans de la peça anterior no sonen totes dues en aquesta</translation>
    </message>
    <message>
        <source>Could not remember the piece: %1</source>
        <translation>No s'ha pogut recordar la peça: %1</translation>
    </message>
    <message>
        <source>As you left this piece: %1</source>
        <translation>Com vas deixar aquesta peça: %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>All voices</source>
        <translation>Totes les veus</translation>
    </message>
    <message>
        <source>Left hand + Right hand (left hand voices %1, right hand voices %2)</source>
        <translation>Mà esquerra + mà dreta (veus de la mà esquerra %1, veus de la mà dreta %2)</translation>
    </message>
    <message>
        <source>split note %1</source>
        <translation>nota de divisió %1</translation>
    </message>
    <message>
        <source>bar %1</source>
        <translation>compàs %1</translation>
    </message>
    <message>
        <source>loop %1</source>
        <translation>bucle %1</translation>
    </message>
    <message>
        <source>listening tempo %1 %</source>
        <translation>tempo d'escolta %1 %</translation>
    </message>
    <message>
        <source>the program plays the left hand</source>
        <translation>el programa toca la mà esquerra</translation>
    </message>
    <message>
        <source>the program plays the right hand</source>
        <translation>el programa toca la mà dreta</translation>
    </message>
    <message>
        <source>What was remembered of this piece was ignored: %1</source>
        <translation>S'ha ignorat el que es recordava d'aquesta peça: %1</translation>
    </message>
    <message>
        <source>%1 is damaged</source>
        <translation>%1 està malmès</translation>
    </message>
    <message>
        <source>Last bar is %1</source>
        <translation>L'últim compàs és el %1</translation>
    </message>
    <message>
        <source>Please select an Input Device</source>
        <translation>Tria un dispositiu d'entrada</translation>
    </message>
    <message>
        <source>Please select an Output Device</source>
        <translation>Tria un dispositiu de sortida</translation>
    </message>
    <message>
        <source>Bar Number?</source>
        <translation>Número de compàs?</translation>
    </message>
    <message>
        <source>Loop bars: give the first and the last bar, as 5-8, from 1 to %1</source>
        <translation>Compassos en bucle: dona el primer i l'últim compàs, com 5-8, de l'1 al %1</translation>
    </message>
    <message>
        <source>Nothing to listen to: open a music file first</source>
        <translation>No hi ha res per escoltar: primer obre un fitxer de música</translation>
    </message>
    <message>
        <source>Loop bars? (as 5-8; empty: no loop)</source>
        <translation>Compassos en bucle? (com 5-8; buit: sense bucle)</translation>
    </message>
    <message>
        <source>Listening tempo, percent of the written tempo (25–200):</source>
        <translation>Tempo d'escolta, percentatge del tempo escrit (25–200):</translation>
    </message>
    <message>
        <source>Now %1 percent. Empty keeps it.</source>
        <translation>Ara %1 per cent. Buit el manté.</translation>
    </message>
    <message>
        <source>The listening tempo lies between 25 and 200 percent</source>
        <translation>El tempo d'escolta ha d'estar entre 25 i 200 per cent</translation>
    </message>
    <message>
        <source>Nothing has been played yet: there is no performance to save</source>
        <translation>Encara no s'ha tocat res: no hi ha cap interpretació per desar</translation>
    </message>
    <message>
        <source>The performance could not be saved: %1</source>
        <translation>No s'ha pogut desar la interpretació: %1</translation>
    </message>
    <message>
        <source>Performance saved in %1</source>
        <translation>Interpretació desada a %1</translation>
    </message>
    <message>
        <source>Performance saved in %1 (the recording was full: the last %2 messages are missing)</source>
        <translation>Interpretació desada a %1 (l'enregistrament era ple: hi falten els últims %2 missatges)</translation>
    </message>
    <message>
        <source>SoundFont *.sf2 *.sf3</source>
        <translation>SoundFont *.sf2 *.sf3</translation>
    </message>
    <message>
        <source>Right hand</source>
        <translation>Mà dreta</translation>
    </message>
    <message>
        <source>Left hand</source>
        <translation>Mà esquerra</translation>
    </message>
    <message>
        <source>%1 (the program plays it)</source>
        <translation>%1 (la toca el programa)</translation>
    </message>
    <message>
        <source>%1: no notes in this piece</source>
        <translation>%1: cap nota en aquesta peça</translation>
    </message>
    <message>
        <source>%1: End of the piece (bar %2). To play again: Stop playing, then a bar button (&lt;, &gt;) or Go to bar ..</source>
        <translation>%1: Final de la peça (compàs %2). Per tornar a tocar: Para de tocar, després un botó de compàs (&lt;, &gt;) o Ves al compàs ..</translation>
    </message>
    <message>
        <source>%1: bar %2, chord %3 of %4; next: %5</source>
        <translation>%1: compàs %2, acord %3 de %4; següent: %5</translation>
    </message>
    <message>
        <source>(rest)</source>
        <translation>(silenci)</translation>
    </message>
    <message>
        <source>The right hand is 1 bar ahead</source>
        <translation>La mà dreta va 1 compàs per davant</translation>
    </message>
    <message>
        <source>The left hand is 1 bar ahead</source>
        <translation>La mà esquerra va 1 compàs per davant</translation>
    </message>
    <message>
        <source>The right hand is %1 bars ahead</source>
        <translation>La mà dreta va %1 compassos per davant</translation>
    </message>
    <message>
        <source>The left hand is %1 bars ahead</source>
        <translation>La mà esquerra va %1 compassos per davant</translation>
    </message>
    <message>
        <source>Loop: bars %1-%2</source>
        <translation>Bucle: compassos %1-%2</translation>
    </message>
    <message>
        <source>Computer keyboard: every row plays the left hand</source>
        <translation>Teclat de l'ordinador: totes les files toquen la mà esquerra</translation>
    </message>
    <message>
        <source>Computer keyboard: every row plays the right hand</source>
        <translation>Teclat de l'ordinador: totes les files toquen la mà dreta</translation>
    </message>
    <message>
        <source>Computer keyboard: %1</source>
        <translation>Teclat de l'ordinador: %1</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>rows %1 and %2 play %3</source>
        <translation>les files %1 i %2 toquen %3</translation>
    </message>
    <message>
        <source>row %1 play %2</source>
        <translation>la fila %1 toca %2</translation>
    </message>
    <message>
        <source>both hands</source>
        <translation>les dues mans</translation>
    </message>
    <message>
        <source>the right hand</source>
        <translation>la mà dreta</translation>
    </message>
    <message>
        <source>the left hand</source>
        <translation>la mà esquerra</translation>
    </message>
    <message>
        <source>End of the piece</source>
        <translation>Final de la peça</translation>
    </message>
    <message>
        <source>no notes for this hand</source>
        <translation>cap nota per a aquesta mà</translation>
    </message>
    <message>
        <source>L | R split</source>
        <translation>divisió E | D</translation>
    </message>
    <message>
        <source>The computer keyboard as a MIDI keyboard (choose "Computer keyboard" as the input):</source>
        <translation>El teclat de l'ordinador com a teclat MIDI (tria "Teclat de l'ordinador" com a entrada):</translation>
    </message>
    <message>
        <source>Right hand (above the split note): the rows 1 2 3 ... = and Q W E ... ]</source>
        <translation>Mà dreta (per sobre de la nota de divisió): les files 1 2 3 ... = i Q W E ... ]</translation>
    </message>
    <message>
        <source>Left hand (at or below it): the rows A S D ... ' and Z X C ... /</source>
        <translation>Mà esquerra (a la nota o per sota): les files A S D ... ' i Z X C ... /</translation>
    </message>
    <message>
        <source>Space bar: the sustain pedal.</source>
        <translation>Barra d'espai: el pedal de sosteniment.</translation>
    </message>
    <message>
        <source>Any key of a row plays that hand's next chord; a key held sounds one chord.</source>
        <translation>Qualsevol tecla d'una fila toca el següent acord d'aquella mà; una tecla mantinguda sona un sol acord.</translation>
    </message>
    <message>
        <source>Alt+F, Alt+V, Alt+O, Alt+P: the File, VoiceMap, Options and Practice menus; Alt+H: Help.</source>
        <translation>Alt+F, Alt+V, Alt+O, Alt+P: els menús Fitxer, Mapa de veus, Opcions i Pràctica; Alt+H: Ajuda.</translation>
    </message>
    <message>
        <source>While playing, letters, digits and the space bar play; they never press a button.</source>
        <translation>Mentre toques, les lletres, les xifres i la barra d'espai toquen; mai premen cap botó.</translation>
    </message>
    <message>
        <source>"Go to bar:" box: click it, type the bar (each digit jumps), then Enter or Escape gives</source>
        <translation>Quadre "Al compàs:": fes-hi clic, escriu el compàs (cada xifra salta), i Retorn o Escapada torna</translation>
    </message>
    <message>
        <source>the keys back to playing.</source>
        <translation>les tecles a la interpretació.</translation>
    </message>
    <message>
        <source>During "Listen from here", any key of the input ends it where it is.</source>
        <translation>Durant "Escolta des d'aquí", qualsevol tecla de l'entrada l'atura on és.</translation>
    </message>
    <message>
        <source>Devices, window place and last folder: %1</source>
        <translation>Dispositius, posició de la finestra i última carpeta: %1</translation>
    </message>
    <message>
        <source>What is remembered of each piece (advice given, hands, loop, tempo, last bar): %1</source>
        <translation>El que es recorda de cada peça (avisos donats, mans, bucle, tempo, últim compàs): %1</translation>
    </message>
    <message>
        <source>Voice maps of pieces in read-only folders: %1</source>
        <translation>Mapes de veus de peces en carpetes de només lectura: %1</translation>
    </message>
    <message>
        <source>MidiXML made from MIDI pieces in read-only folders: %1</source>
        <translation>MidiXML fet a partir de peces MIDI en carpetes de només lectura: %1</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1 (versió %2)</translation>
    </message>
    <message>
        <source>Voice %1: no notes</source>
        <translation>Veu %1: cap nota</translation>
    </message>
    <message>
        <source>Voice %1: %2 no notes</source>
        <translation>Veu %1: %2 cap nota</translation>
    </message>
    <message>
        <source>Voice %1: %2 note, %3</source>
        <translation>Veu %1: %2 nota, %3</translation>
    </message>
    <message>
        <source>Voice %1: %2 notes, %3</source>
        <translation>Veu %1: %2 notes, %3</translation>
    </message>
    <message>
        <source>... and %1 more voices (VoiceMap, Show Voices)</source>
        <translation>... i %1 veus més (Mapa de veus, Mostra les veus)</translation>
    </message>
    <message>
        <source>Voice:%1</source>
        <translation>Veu:%1</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>Títol: %1</translation>
    </message>
    <message>
        <source>Composer: %1</source>
        <translation>Compositor: %1</translation>
    </message>
    <message>
        <source>No. of voices:%1</source>
        <translation>Nombre de veus:%1</translation>
    </message>
    <message>
        <source>Measures:%1</source>
        <translation>Compassos:%1</translation>
    </message>
    <message>
        <source>Number of tracks/voices:%1</source>
        <translation>Nombre de pistes/veus:%1</translation>
    </message>
    <message>
        <source>Midi File</source>
        <translation>Fitxer MIDI</translation>
    </message>
    <message>
        <source>MusicXML File</source>
        <translation>Fitxer MusicXML</translation>
    </message>
    <message>
        <source>No time signature in the file</source>
        <translation>El fitxer no té indicació de compàs</translation>
    </message>
    <message>
        <source>More than 100 bar lengths in this file</source>
        <translation>Aquest fitxer té més de 100 llargades de compàs</translation>
    </message>
    <message>
        <source>This file seems not to be midi or error with the midiXML created. Try again</source>
        <translation>Aquest fitxer no sembla MIDI o hi ha un error amb el midiXML creat. Torna-ho a provar</translation>
    </message>
    <message>
        <source>The converter korvexal was not found next to this program</source>
        <translation>No s'ha trobat el convertidor korvexal al costat d'aquest programa</translation>
    </message>
    <message>
        <source>The converter korvexal could not be started</source>
        <translation>No s'ha pogut engegar el convertidor korvexal</translation>
    </message>
    <message>
        <source>The converter korvexal could not be started (%1)</source>
        <translation>No s'ha pogut engegar el convertidor korvexal (%1)</translation>
    </message>
    <message>
        <source>The converter korvexal stopped on signal %1</source>
        <translation>El convertidor korvexal s'ha aturat pel senyal %1</translation>
    </message>
    <message>
        <source>The converter korvexal failed with status %1</source>
        <translation>El convertidor korvexal ha fallat amb l'estat %1</translation>
    </message>
    <message>
        <source>The compressed file is damaged</source>
        <translation>El fitxer comprimit està malmès</translation>
    </message>
    <message>
        <source>The compressed file cannot be read</source>
        <translation>No es pot llegir el fitxer comprimit</translation>
    </message>
    <message>
        <source>The compressed file is not a readable ZIP archive</source>
        <translation>El fitxer comprimit no és un arxiu ZIP llegible</translation>
    </message>
    <message>
        <source>The compressed file holds no MusicXML score</source>
        <translation>El fitxer comprimit no conté cap partitura MusicXML</translation>
    </message>
    <message>
        <source>Not a well-formed XML file at line %1, column %2</source>
        <translation>No és un fitxer XML ben format a la línia %1, columna %2</translation>
    </message>
    <message>
        <source>The XML parser could not be started</source>
        <translation>No s'ha pogut engegar l'analitzador XML</translation>
    </message>
    <message>
        <source>The %1 %2 is %3, not a regular file: it is not read.</source>
        <translation>El %1 %2 és %3, no un fitxer normal: no es llegeix.</translation>
    </message>
    <message>
        <source>The %1 %2 is %3 long, more than the %4 such a file may have: it is not read.</source>
        <translation>El %1 %2 fa %3, més dels %4 que pot tenir un fitxer així: no es llegeix.</translation>
    </message>
    <message>
        <source>The %1 %2 cannot be read (%3).</source>
        <translation>No es pot llegir el %1 %2 (%3).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made: %2</source>
        <translation>No es pot crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used: %2</source>
        <translation>No es pot fer servir la carpeta %1: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>No es pot obrir el fitxer %1: %2</translation>
    </message>
    <message>
        <source>MIDI file</source>
        <translation>fitxer MIDI</translation>
    </message>
    <message>
        <source>MidiXML file</source>
        <translation>fitxer MidiXML</translation>
    </message>
    <message>
        <source>MusicXML file</source>
        <translation>fitxer MusicXML</translation>
    </message>
    <message>
        <source>remembered settings</source>
        <translation>fitxer d'ajustos recordats</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>a pipe (FIFO)</source>
        <translation>una canonada (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>un dispositiu de caràcters</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>un dispositiu de blocs</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un sòcol</translation>
    </message>
    <message>
        <source>%1 "%2" lies outside %3 to %4</source>
        <translation>%1 "%2" és fora de l'interval entre %3 i %4</translation>
    </message>
    <message>
        <source>%1 "%2" is not a number</source>
        <translation>%1 "%2" no és un número</translation>
    </message>
    <message>
        <source>%1 "%2" is not a whole number</source>
        <translation>%1 "%2" no és un número enter</translation>
    </message>
    <message>
        <source>%1 (%2 times: notes of voices above 89 play as voice 89)</source>
        <translation>%1 (%2 vegades: les notes de les veus per sobre de la 89 sonen com la veu 89)</translation>
    </message>
    <message>
        <source>%1 (%2 times: those notes of split chords are left out)</source>
        <translation>%1 (%2 vegades: aquestes notes dels acords dividits queden fora)</translation>
    </message>
    <message>
        <source>%1 (%2 times)</source>
        <translation>%1 (%2 vegades)</translation>
    </message>
    <message>
        <source>message: %1</source>
        <translation>missatge: %1</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>usage: tapaccordo-cli %1</source>
        <translation>ús: tapaccordo-cli %1</translation>
    </message>
    <message>
        <source>usage: tapaccordo-cli COMMAND ...</source>
        <translation>ús: tapaccordo-cli ORDRE ...</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>opcions:</translation>
    </message>
    <message>
        <source>'tapaccordo-cli COMMAND --help' tells one command's options.</source>
        <translation>'tapaccordo-cli ORDRE --help' explica les opcions d'una ordre.</translation>
    </message>
    <message>
        <source>%1   open a %2 piece and print the report and the score model</source>
        <translation>%1   obre una peça %2 i escriu l'informe i el model de la partitura</translation>
    </message>
    <message>
        <source>%1   play the taps of TAPS on PIECE (a music file or a score dump), print every message sent, save the performance as a MIDI file and sound it through the built-in synthesizer into a WAV file; --loop plays bars A to B over and over, --accompany (with --two-hands) lets the program play that hand in the tempo of the taps, --count-in gives one bar of clicks before it from time 0 of TAPS, and --metronome clicks the piece's beats with it on channel 10</source>
        <translation>%1   toca les pulsacions de TAPS sobre PIECE (un fitxer de música o un bolcat de partitura), escriu cada missatge enviat, desa la interpretació com a fitxer MIDI i la fa sonar amb el sintetitzador integrat en un fitxer WAV; --loop toca els compassos A a B una vegada i una altra, --accompany (amb --two-hands) fa que el programa toqui aquella mà al tempo de les pulsacions, --count-in hi posa al davant un compàs de cops des del temps 0 de TAPS, i --metronome marca els temps de la peça amb ella al canal 10</translation>
    </message>
    <message>
        <source>%1   list the right hand's notes voice by voice (PIECE: %2 or a score dump)</source>
        <translation>%1   llista les notes de la mà dreta veu per veu (PIECE: %2 o un bolcat de partitura)</translation>
    </message>
    <message>
        <source>%1   paint the staff view (or with --roll the keyboard and chord roll) after the taps of FILE (played from bar B, or from the start) into a PNG picture; --describe prints what the staff view draws, one line per element; --accompany shows the program playing that hand beside the taps; the hand and import options are those of play</source>
        <translation>%1   pinta la vista de pentagrama (o amb --roll el teclat i el rotlle d'acords) després de les pulsacions de FILE (tocades des del compàs B, o des del principi) en una imatge PNG; --describe escriu el que dibuixa la vista de pentagrama, una línia per element; --accompany mostra el programa tocant aquella mà al costat de les pulsacions; les opcions de mans i d'importació són les de play</translation>
    </message>
    <message>
        <source>%1   write a MusicXML file (%2) one element a line, as the reader reads it</source>
        <translation>%1   escriu un fitxer MusicXML (%2) amb un element per línia, tal com el llegeix el lector</translation>
    </message>
    <message>
        <source>%1   list the MIDI inputs and outputs as the window lists them, and open the built-in synthesizer to say which audio path it takes, its latency (granted or asked) and its SoundFont (not with --no-sound)</source>
        <translation>%1   llista les entrades i sortides MIDI com les llista la finestra, i obre el sintetitzador integrat per dir quin camí d'àudio pren, la seva latència (concedida o demanada) i el seu SoundFont (no amb --no-sound)</translation>
    </message>
    <message>
        <source>%1   the piece from bar B (default 1) at P % of its tempo (25 to 200, default 100), as "Listen from here" plays it, after one bar of clicks (--count-in) and clicking its beats (--metronome) on channel 10: print every message with its time, or sound it into a WAV file, or save it as a MIDI file</source>
        <translation>%1   la peça des del compàs B (per defecte 1) al P % del seu tempo (de 25 a 200, per defecte 100), com la toca "Escolta des d'aquí", després d'un compàs de cops (--count-in) i marcant-ne els temps (--metronome) al canal 10: escriu cada missatge amb el seu temps, o el fa sonar en un fitxer WAV, o el desa com a fitxer MIDI</translation>
    </message>
    <message>
        <source>  PIECE            a %1 piece (play and view also take a score dump)</source>
        <translation>  PIECE            una peça %1 (play i view també accepten un bolcat de partitura)</translation>
    </message>
    <message>
        <source>  TAPS             one incoming MIDI message a line: TIME SS D1 D2 (milliseconds, then three</source>
        <translation>  TAPS             un missatge MIDI d'entrada per línia: TIME SS D1 D2 (mil·lisegons, després tres</translation>
    </message>
    <message>
        <source>                   hexadecimal bytes; '0 90 3C 40' presses a key, '250 80 3C 00' releases it)</source>
        <translation>                   bytes hexadecimals; '0 90 3C 40' prem una tecla, '250 80 3C 00' la deixa anar)</translation>
    </message>
    <message>
        <source>  IN OUT           the MusicXML file read and the file written</source>
        <translation>  IN OUT           el fitxer MusicXML llegit i el fitxer escrit</translation>
    </message>
    <message>
        <source>  --bar B          start at bar B, as "Go to bar .." does; B beyond the last bar is an error</source>
        <translation>  --bar B          comença al compàs B, com fa "Ves al compàs .."; B més enllà de l'últim compàs és un error</translation>
    </message>
    <message>
        <source>  --from B         the bar listening starts at (default 1), as "Listen from here" from bar B</source>
        <translation>  --from B         el compàs on comença l'escolta (per defecte 1), com "Escolta des d'aquí" des del compàs B</translation>
    </message>
    <message>
        <source>  --tempo P        percent of the written tempo, 25 to 200 (default 100)</source>
        <translation>  --tempo P        percentatge del tempo escrit, de 25 a 200 (per defecte 100)</translation>
    </message>
    <message>
        <source>  --taps TAPS      the taps played before the picture is painted (see TAPS)</source>
        <translation>  --taps TAPS      les pulsacions tocades abans de pintar la imatge (vegeu TAPS)</translation>
    </message>
    <message>
        <source>  --two-hands SPLIT  split the keyboard at MIDI note SPLIT: keys above it play the right hand</source>
        <translation>  --two-hands SPLIT  divideix el teclat a la nota MIDI SPLIT: les tecles de sobre toquen la mà dreta</translation>
    </message>
    <message>
        <source>  --loop A-B       play bars A to B over and over, as "Loop bars .."</source>
        <translation>  --loop A-B       toca els compassos A a B una vegada i una altra, com "Compassos en bucle .."</translation>
    </message>
    <message>
        <source>  --accompany left|right  the program plays that hand in the tempo of the taps; needs two hands</source>
        <translation>  --accompany left|right  el programa toca aquella mà al tempo de les pulsacions; cal tenir dues mans</translation>
    </message>
    <message>
        <source>                   (--two-hands or --hands-by-pitch)</source>
        <translation>                   (--two-hands o --hands-by-pitch)</translation>
    </message>
    <message>
        <source>  --right V        voices V of the right hand, as the "Left hand + Right hand" question takes</source>
        <translation>  --right V        veus V de la mà dreta, com les accepta la pregunta de "Mà esquerra + mà dreta":</translation>
    </message>
    <message>
        <source>  --left V         them: one voice (2), a range (1-3) or none (0); either option chooses two hands</source>
        <translation>  --left V         una veu (2), un interval (1-3) o cap (0); qualsevol de les dues opcions tria dues mans</translation>
    </message>
    <message>
        <source>  --hands-by-pitch NOTE  "Split by pitch": each chord's notes below NOTE (a number or a name such</source>
        <translation>  --hands-by-pitch NOTE  "Divideix per altura": les notes de cada acord per sota de NOTE (un número o un nom</translation>
    </message>
    <message>
        <source>                   as E4) go to the left hand, the rest to the right; the keyboard is split there too</source>
        <translation>                   com E4) van a la mà esquerra, la resta a la dreta; el teclat també es divideix allà</translation>
    </message>
    <message>
        <source>  --note-divisor N the minimum note value: notes starting within 1/N of a crotchet form one</source>
        <translation>  --note-divisor N el valor mínim de nota: les notes que comencen dins d'1/N de negra formen un</translation>
    </message>
    <message>
        <source>                   chord (default 64), as Options, "Minimum note/value"</source>
        <translation>                   acord (per defecte 64), com Opcions, "Nota/valor mínim"</translation>
    </message>
    <message>
        <source>  --time-units T   crotchets per bar for a MIDI piece without a time signature, as Options,</source>
        <translation>  --time-units T   negres per compàs per a una peça MIDI sense indicació de compàs, com Opcions,</translation>
    </message>
    <message>
        <source>                   "Time signature"</source>
        <translation>                   "Indicació de compàs"</translation>
    </message>
    <message>
        <source>  --all-notes      every note of a chord gets a key press of its own ("Playing all notes")</source>
        <translation>  --all-notes      cada nota d'un acord té la seva pròpia pulsació ("Tocant totes les notes")</translation>
    </message>
    <message>
        <source>  --joined B-E     in bars B to E the right hand plays every voice ("Variable Left/Right hands";</source>
        <translation>  --joined B-E     als compassos B a E la mà dreta toca totes les veus ("Mans esquerra/dreta variables";</translation>
    </message>
    <message>
        <source>                   B*E parts them again); may be given several times, needs --right/--left</source>
        <translation>                   B*E les torna a separar); es pot donar diverses vegades, cal --right/--left</translation>
    </message>
    <message>
        <source>  --mid OUT.mid    save what was played as a MIDI file</source>
        <translation>  --mid OUT.mid    desa el que s'ha tocat com a fitxer MIDI</translation>
    </message>
    <message>
        <source>  --wav OUT.wav    sound what was played through the built-in synthesizer into a WAV file</source>
        <translation>  --wav OUT.wav    fa sonar el que s'ha tocat amb el sintetitzador integrat en un fitxer WAV</translation>
    </message>
    <message>
        <source>  --png OUT.png    the picture of the music view</source>
        <translation>  --png OUT.png    la imatge de la vista de música</translation>
    </message>
    <message>
        <source>  --size WxH       the picture's size in pixels (default 900x420)</source>
        <translation>  --size WxH       la mida de la imatge en píxels (per defecte 900x420)</translation>
    </message>
    <message>
        <source>  --no-sound       list the devices without opening the built-in synthesizer</source>
        <translation>  --no-sound       llista els dispositius sense obrir el sintetitzador integrat</translation>
    </message>
    <message>
        <source>  --help           this text for the subcommand</source>
        <translation>  --help           aquest text per a l'ordre</translation>
    </message>
    <message>
        <source>tapaccordo-cli: %1</source>
        <translation>tapaccordo-cli: %1</translation>
    </message>
    <message>
        <source>tapaccordo-cli %1: %2</source>
        <translation>tapaccordo-cli %1: %2</translation>
    </message>
    <message>
        <source>unknown command '%1'</source>
        <translation>ordre desconeguda '%1'</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 necessita un valor</translation>
    </message>
    <message>
        <source>'%1' is not an option of %2 ('tapaccordo-cli %2 --help' lists its options)</source>
        <translation>'%1' no és una opció de %2 ('tapaccordo-cli %2 --help' en llista les opcions)</translation>
    </message>
    <message>
        <source>%1 takes %2, and 1 file was given</source>
        <translation>%1 pren %2, i s'ha donat 1 fitxer</translation>
    </message>
    <message>
        <source>%1 takes %2, and %3 files were given</source>
        <translation>%1 pren %2, i s'han donat %3 fitxers</translation>
    </message>
    <message>
        <source>one FILE</source>
        <translation>un FILE</translation>
    </message>
    <message>
        <source>one PIECE</source>
        <translation>una PIECE</translation>
    </message>
    <message>
        <source>a PIECE and a TAPS file</source>
        <translation>una PIECE i un fitxer TAPS</translation>
    </message>
    <message>
        <source>IN and OUT</source>
        <translation>IN i OUT</translation>
    </message>
    <message>
        <source>no open command reads '%1' (%2)</source>
        <translation>cap ordre d'obrir llegeix '%1' (%2)</translation>
    </message>
    <message>
        <source>--soundfont needs a file</source>
        <translation>--soundfont necessita un fitxer</translation>
    </message>
    <message>
        <source>devices takes no file, not '%1'</source>
        <translation>devices no pren cap fitxer, no '%1'</translation>
    </message>
    <message>
        <source>soundfont: none found</source>
        <translation>soundfont: no se n'ha trobat cap</translation>
    </message>
    <message>
        <source>--wav and --mid: listen writes one of them</source>
        <translation>--wav i --mid: listen n'escriu només un</translation>
    </message>
    <message>
        <source>%1 holds no times of its chords (a score dump): open the music file instead</source>
        <translation>%1 no té els temps dels seus acords (un bolcat de partitura): obre el fitxer de música</translation>
    </message>
    <message>
        <source>bar %1 lies beyond the last bar, %2</source>
        <translation>el compàs %1 és més enllà de l'últim compàs, %2</translation>
    </message>
    <message>
        <source>--bar %1 lies beyond the last bar of the piece (%2)</source>
        <translation>--bar %1 és més enllà de l'últim compàs de la peça (%2)</translation>
    </message>
    <message>
        <source>cannot write '%1': %2</source>
        <translation>no es pot escriure '%1': %2</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>no es pot escriure %1</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>no es pot engegar %1: %2</translation>
    </message>
    <message>
        <source>the output file %1 is the input file %2 itself: nothing is written</source>
        <translation>el fitxer de sortida %1 és el mateix fitxer d'entrada %2: no s'escriu res</translation>
    </message>
    <message>
        <source>line %1: %2 in '%3'</source>
        <translation>línia %1: %2 a '%3'</translation>
    </message>
    <message>
        <source>expected TIME SS D1 D2</source>
        <translation>s'esperava TIME SS D1 D2</translation>
    </message>
    <message>
        <source>the time is not a number of milliseconds</source>
        <translation>el temps no és un nombre de mil·lisegons</translation>
    </message>
    <message>
        <source>the time is more than a day (%1 ms)</source>
        <translation>el temps és de més d'un dia (%1 ms)</translation>
    </message>
    <message>
        <source>a byte is not two hexadecimal digits</source>
        <translation>un byte no són dues xifres hexadecimals</translation>
    </message>
    <message>
        <source>the status byte is below 80</source>
        <translation>el byte d'estat és inferior a 80</translation>
    </message>
    <message>
        <source>a data byte is above 7F</source>
        <translation>un byte de dades és superior a 7F</translation>
    </message>
    <message>
        <source>tap file</source>
        <translation>fitxer de pulsacions</translation>
    </message>
    <message>
        <source>--accompany takes left or right, not '%1'</source>
        <translation>--accompany pren left o right, no '%1'</translation>
    </message>
    <message>
        <source>--accompany needs two hands: --two-hands SPLIT or --hands-by-pitch NOTE</source>
        <translation>--accompany necessita dues mans: --two-hands SPLIT o --hands-by-pitch NOTE</translation>
    </message>
    <message>
        <source>--size takes WIDTHxHEIGHT in pixels, each 100 to 8000, not '%1'</source>
        <translation>--size pren AMPLADAxALÇADA en píxels, cada una de 100 a 8000, no '%1'</translation>
    </message>
    <message>
        <source>--png OUT.png or --describe is missing: the picture or its description is what view makes</source>
        <translation>falta --png OUT.png o --describe: la imatge o la seva descripció és el que fa view</translation>
    </message>
    <message>
        <source>--describe tells what the staff view draws, not the roll</source>
        <translation>--describe explica el que dibuixa la vista de pentagrama, no el rotlle</translation>
    </message>
    <message>
        <source>this build has no window library to paint with</source>
        <translation>aquesta compilació no té la biblioteca de la finestra per pintar</translation>
    </message>
    <message>
        <source>--hands-by-pitch takes a MIDI note number (0 to 127) or a note name such as E4, F#3, Bb2, not '%1'</source>
        <translation>--hands-by-pitch pren un número de nota MIDI (de 0 a 127) o un nom de nota com E4, F#3, Bb2, no '%1'</translation>
    </message>
    <message>
        <source>--joined needs bars, as B-E or B*E</source>
        <translation>--joined necessita compassos, com B-E o B*E</translation>
    </message>
    <message>
        <source>--hands-by-pitch and --right/--left give the hands two ways: choose one</source>
        <translation>--hands-by-pitch i --right/--left donen les mans de dues maneres: tria'n una</translation>
    </message>
    <message>
        <source>--joined needs two hands (--right/--left) on a MIDI or MidiXML piece</source>
        <translation>--joined necessita dues mans (--right/--left) en una peça MIDI o MidiXML</translation>
    </message>
    <message>
        <source>score dump</source>
        <translation>bolcat de partitura</translation>
    </message>
    <message>
        <source>inputs:</source>
        <translation>entrades:</translation>
    </message>
    <message>
        <source>outputs:</source>
        <translation>sortides:</translation>
    </message>
    <message>
        <source>Time signature: %1 /%2</source>
        <translation>Indicació de compàs: %1 /%2</translation>
    </message>
    <message>
        <source>Bar:%1 Duration of the bar =%2</source>
        <translation>Compàs:%1 Durada del compàs =%2</translation>
    </message>
    <message>
        <source>No time signature in the file: 4/4 assumed</source>
        <translation>El fitxer no té indicació de compàs: es pren 4/4</translation>
    </message>
    <message>
        <source>More than 100 bar lengths in this file: the later ones are left out</source>
        <translation>Aquest fitxer té més de 100 llargades de compàs: les posteriors queden fora</translation>
    </message>
    <message>
        <source>Notes below C0 (12) or above G9 (127) cannot be played; left out:%1</source>
        <translation>Les notes per sota de C0 (12) o per sobre de G9 (127) no es poden tocar; queden fora:%1</translation>
    </message>
    <message>
        <source>This file holds nothing to play:%1 tracks, no note start</source>
        <translation>Aquest fitxer no té res per tocar:%1 pistes, cap inici de nota</translation>
    </message>
    <message>
        <source>This file holds nothing to play:%1 tracks,%2 note starts, of which%3 have velocity 0 (a note end) and%4 lie below C0 (12) or above G9 (127)</source>
        <translation>Aquest fitxer no té res per tocar:%1 pistes,%2 inicis de nota, dels quals%3 tenen velocitat 0 (un final de nota) i%4 són per sota de C0 (12) o per sobre de G9 (127)</translation>
    </message>
    <message>
        <source>Midi File: %1</source>
        <translation>Fitxer MIDI: %1</translation>
    </message>
    <message>
        <source>MusicXML File: %1</source>
        <translation>Fitxer MusicXML: %1</translation>
    </message>
    <message>
        <source>Bar %1: a time signature without beats or beat type; notes are skipped until the next time signature</source>
        <translation>Compàs %1: una indicació de compàs sense temps o sense figura; se salten les notes fins a la indicació següent</translation>
    </message>
    <message>
        <source>Bar %1 is %2 grid units long, outside 1 to 3780; notes are skipped until the next time signature</source>
        <translation>El compàs %1 fa %2 unitats de graella, fora de l'interval d'1 a 3780; se salten les notes fins a la indicació de compàs següent</translation>
    </message>
    <message>
        <source>Bar %1: a tempo of %2 crotchets a minute is outside 10 to 1000 and is read as %3</source>
        <translation>Compàs %1: un tempo de %2 negres per minut és fora de l'interval de 10 a 1000 i es llegeix com a %3</translation>
    </message>
    <message>
        <source>%1 part and %2 note were found</source>
        <translation>s'han trobat %1 part i %2 nota</translation>
    </message>
    <message>
        <source>%1 parts and %2 notes were found</source>
        <translation>s'han trobat %1 parts i %2 notes</translation>
    </message>
    <message>
        <source>%1 part and %2 notes were found</source>
        <translation>s'han trobat %1 part i %2 notes</translation>
    </message>
    <message>
        <source>%1 parts and %2 note were found</source>
        <translation>s'han trobat %1 parts i %2 nota</translation>
    </message>
    <message>
        <source>%1, and none can be struck: %2</source>
        <translation>%1, i no se'n pot tocar cap: %2</translation>
    </message>
    <message>
        <source>%1, none of them in a bar</source>
        <translation>%1, cap d'elles dins d'un compàs</translation>
    </message>
    <message>
        <source>%1 rests</source>
        <translation>%1 silencis</translation>
    </message>
    <message>
        <source>%1 grace notes, which are never struck</source>
        <translation>%1 notes d'adorn, que mai es toquen</translation>
    </message>
    <message>
        <source>%1 notes written to sound at no volume</source>
        <translation>%1 notes escrites per sonar sense volum</translation>
    </message>
    <message>
        <source>%1 tie ends</source>
        <translation>%1 finals de lligadura</translation>
    </message>
    <message>
        <source>%1 notes that overrun their bar</source>
        <translation>%1 notes que sobrepassen el seu compàs</translation>
    </message>
    <message>
        <source>%1 notes of voices in neither hand's range</source>
        <translation>%1 notes de veus fora de l'abast de les dues mans</translation>
    </message>
    <message>
        <source>%1 notes beyond what a piece can hold (see the report)</source>
        <translation>%1 notes més enllà del que pot contenir una peça (vegeu l'informe)</translation>
    </message>
    <message>
        <source>%1 notes below A0 or above E8</source>
        <translation>%1 notes per sota d'A0 o per sobre d'E8</translation>
    </message>
    <message>
        <source>The minimum note value%1 cannot divide a crotchet: 64 is used for this piece</source>
        <translation>El valor mínim de nota%1 no pot dividir una negra: per a aquesta peça es fa servir 64</translation>
    </message>
    <message>
        <source>This piece does not fit the score tables (2000 bars, 100000 slots per hand, bars beginning up to slot 32767): it ends at bar%1</source>
        <translation>Aquesta peça no cap a les taules de la partitura (2000 compassos, 100000 posicions per mà, compassos que comencen fins a la posició 32767): acaba al compàs%1</translation>
    </message>
    <message>
        <source>Computer keyboard</source>
        <translation>Teclat de l'ordinador</translation>
    </message>
    <message>
        <source>Built-in synthesizer</source>
        <translation>Sintetitzador integrat</translation>
    </message>
    <message>
        <source>The built-in synthesizer could not open an audio device: this system offers none of %1.</source>
        <translation>El sintetitzador integrat no ha pogut obrir cap dispositiu d'àudio: aquest sistema no ofereix cap de %1.</translation>
    </message>
    <message>
        <source>The built-in synthesizer could not open an audio device (tried %1).</source>
        <translation>El sintetitzador integrat no ha pogut obrir cap dispositiu d'àudio (s'ha provat %1).</translation>
    </message>
    <message>
        <source>Playing goes on without its sound: stop, then choose another output device, or start the computer's sound and start playing again.</source>
        <translation>Es continua tocant sense el seu so: para, després tria un altre dispositiu de sortida, o engega el so de l'ordinador i torna a començar a tocar.</translation>
    </message>
    <message>
        <source>"%1" is not a SoundFont file (.sf2 or .sf3). The built-in synthesizer keeps the sound it has.</source>
        <translation>"%1" no és un fitxer SoundFont (.sf2 o .sf3). El sintetitzador integrat manté el so que té.</translation>
    </message>
    <message>
        <source>The built-in synthesizer could not be set up.</source>
        <translation>No s'ha pogut preparar el sintetitzador integrat.</translation>
    </message>
    <message>
        <source>The built-in synthesizer found no General MIDI sound font. Install the package fluid-soundfont-gm (or timgm6mb-soundfont).</source>
        <translation>El sintetitzador integrat no ha trobat cap banc de sons General MIDI. Instal·la el paquet fluid-soundfont-gm (o timgm6mb-soundfont).</translation>
    </message>
    <message>
        <source>The built-in synthesizer could not read the sound font %1.</source>
        <translation>El sintetitzador integrat no ha pogut llegir el banc de sons %1.</translation>
    </message>
    <message>
        <source>Play a written piece on a keyboard without finding the keys.</source>
        <translation>Toca una peça escrita en un teclat sense haver de buscar les tecles.</translation>
    </message>
    <message>
        <source>A MIDI, MidiXML or MusicXML file to open at start.</source>
        <translation>Un fitxer MIDI, MidiXML o MusicXML per obrir en començar.</translation>
    </message>
    <message>
        <source>Select the input device line NAME.</source>
        <translation>Tria la línia del dispositiu d'entrada NAME.</translation>
    </message>
    <message>
        <source>Select the output device line NAME.</source>
        <translation>Tria la línia del dispositiu de sortida NAME.</translation>
    </message>
    <message>
        <source>Start playing once the piece is open.</source>
        <translation>Comença a tocar un cop oberta la peça.</translation>
    </message>
    <message>
        <source>Save a picture of the window to FILE and quit.</source>
        <translation>Desa una imatge de la finestra a FILE i surt.</translation>
    </message>
    <message>
        <source>No open command reads %1 (%2)</source>
        <translation>Cap ordre d'obrir llegeix %1 (%2)</translation>
    </message>
    <message>
        <source>File map: %1  %2 measures ( Number of 'time units'=%3 Value-NoteDivisor=%4 )</source>
        <translation>Fitxer de mapa: %1  %2 compassos ( Nombre d''unitats de temps'=%3 Valor-DivisorDeNota=%4 )</translation>
    </message>
    <message>
        <source>Begin map...............................</source>
        <translation>Inici del mapa...............................</translation>
    </message>
    <message>
        <source>End map...............................</source>
        <translation>Final del mapa...............................</translation>
    </message>
    <message>
        <source>Num. 'Time units':%1 / Value-NoteDivisor:%2</source>
        <translation>Núm. 'unitats de temps':%1 / Valor-DivisorDeNota:%2</translation>
    </message>
    <message>
        <source>Bar%1: Begin joining voices</source>
        <translation>Compàs%1: comença la unió de veus</translation>
    </message>
    <message>
        <source>Bar%1: End joining voices</source>
        <translation>Compàs%1: acaba la unió de veus</translation>
    </message>
    <message>
        <source>R</source>
        <translation>D</translation>
    </message>
    <message>
        <source>L</source>
        <translation>E</translation>
    </message>
    <message>
        <source>No piece is open. To open one: File, then Open Midi File, Open MidiXML File or Open MusicXML File.</source>
        <translation>No hi ha cap peça oberta. Per obrir-ne una: Fitxer, i després Obre un fitxer MIDI, Obre un fitxer MidiXML o Obre un fitxer MusicXML.</translation>
    </message>
    <message>
        <source>1 bar has a number that repeats, goes back or is not a number (the first, numbered "%1", is read as bar %2): bars are read in the order of the file</source>
        <translation>1 compàs té un número que es repeteix, que retrocedeix o que no és un número (el primer, numerat "%1", es llegeix com a compàs %2): els compassos es llegeixen en l'ordre del fitxer</translation>
    </message>
    <message>
        <source>%1 bars have a number that repeats, goes back or is not a number (the first, numbered "%2", is read as bar %3): bars are read in the order of the file</source>
        <translation>%1 compassos tenen un número que es repeteix, que retrocedeix o que no és un número (el primer, numerat "%2", es llegeix com a compàs %3): els compassos es llegeixen en l'ordre del fitxer</translation>
    </message>
    <message>
        <source>Bar %1 is outside bars 0 to 2000: its notes are skipped</source>
        <translation>El compàs %1 és fora dels compassos 0 a 2000: se'n salten les notes</translation>
    </message>
    <message>
        <source>No usable &lt;divisions&gt; before bar %1: its notes are skipped</source>
        <translation>No hi ha cap &lt;divisions&gt; utilitzable abans del compàs %1: se'n salten les notes</translation>
    </message>
    <message>
        <source>Voice %1 is outside voices 0 to 89: its notes are skipped</source>
        <translation>La veu %1 és fora de les veus 0 a 89: se'n salten les notes</translation>
    </message>
    <message>
        <source>Bar %1: a note without a valid pitch (step, alter or octave) is skipped</source>
        <translation>Compàs %1: se salta una nota sense una altura vàlida (nom, alteració o octava)</translation>
    </message>
    <message>
        <source>Bar %1: notes below A0 or above E8 are outside the keys a piece holds and are left out</source>
        <translation>Compàs %1: les notes per sota d'A0 o per sobre d'E8 són fora de les tecles que pot tenir una peça i queden fora</translation>
    </message>
    <message>
        <source>Bar %1 would begin after slot 32767: the piece is read up to bar %2</source>
        <translation>El compàs %1 començaria després de la posició 32767: la peça es llegeix fins al compàs %2</translation>
    </message>
    <message>
        <source>The file's document type gives the attribute %1 of &lt;%2&gt; a default value, which this program does not read</source>
        <translation>El tipus de document del fitxer dona a l'atribut %1 de &lt;%2&gt; un valor per defecte, que aquest programa no llegeix</translation>
    </message>
    <message>
        <source>The file's text grows to more than %1 times its size when written one element a line (entities or attributes given by its document type): it is not read</source>
        <translation>El text del fitxer creix més de %1 vegades la seva mida quan s'escriu amb un element per línia (entitats o atributs donats pel seu tipus de document): no es llegeix</translation>
    </message>
    <message>
        <source>Not a MusicXML score: its first element is &lt;%1&gt;</source>
        <translation>No és una partitura MusicXML: el seu primer element és &lt;%1&gt;</translation>
    </message>
    <message>
        <source>Elements are nested more than %1 deep: not a MusicXML score</source>
        <translation>Els elements estan niats a més de %1 nivells: no és una partitura MusicXML</translation>
    </message>
    <message>
        <source>The compressed file is damaged: %1</source>
        <translation>El fitxer comprimit està malmès: %1</translation>
    </message>
    <message>
        <source>The compressed file's member %1 would unpack to %2 bytes, more than the %3 a score may have</source>
        <translation>El membre %1 del fitxer comprimit es desempaquetaria en %2 bytes, més dels %3 que pot tenir una partitura</translation>
    </message>
    <message>
        <source>The compressed file's member %1 cannot be read: %2</source>
        <translation>No es pot llegir el membre %1 del fitxer comprimit: %2</translation>
    </message>
    <message>
        <source>The compressed file's member %1 is damaged: %2</source>
        <translation>El membre %1 del fitxer comprimit està malmès: %2</translation>
    </message>
    <message>
        <source>The compressed file's member %1 unpacks to more than the %2 a score may have</source>
        <translation>El membre %1 del fitxer comprimit es desempaqueta en més dels %2 que pot tenir una partitura</translation>
    </message>
    <message>
        <source>The compressed file names its score %1, which it does not hold</source>
        <translation>El fitxer comprimit anomena la seva partitura %1, que no conté</translation>
    </message>
    <message>
        <source>The sample rate %1 is outside 8000 to 192000</source>
        <translation>La freqüència de mostreig %1 és fora de l'interval de 8000 a 192000</translation>
    </message>
    <message>
        <source>The performance lasts %1 s; at most %2 s, the sound's tail included, are rendered</source>
        <translation>La interpretació dura %1 s; com a molt se'n generen %2 s, inclosa la cua del so</translation>
    </message>
    <message>
        <source>The %1 %2 grew past the %3 such a file may have while it was read: it is not read.</source>
        <translation>El %1 %2 ha crescut per sobre dels %3 que pot tenir un fitxer així mentre es llegia: no es llegeix.</translation>
    </message>
    <message>
        <source>map file</source>
        <translation>fitxer de mapa</translation>
    </message>
    <message>
        <source>Bar%1: %2</source>
        <translation>Compàs%1: %2</translation>
    </message>
    <message>
        <source>sound: %1</source>
        <translation>so: %1</translation>
    </message>
    <message>
        <source>%1, %2 x %3 frames at %4 Hz: %5 ms (%6)</source>
        <translation>%1, %2 x %3 mostres a %4 Hz: %5 ms (%6)</translation>
    </message>
    <message>
        <source>granted</source>
        <translation>concedit</translation>
    </message>
    <message>
        <source>asked</source>
        <translation>demanat</translation>
    </message>
    <message>
        <source>Built-in synthesizer: %1</source>
        <translation>Sintetitzador integrat: %1</translation>
    </message>
    <message>
        <source>  --count-in       one bar of clicks on channel 10 before the music: listen, before the passage;</source>
        <translation>  --count-in       un compàs de cops al canal 10 abans de la música: listen, abans del passatge;</translation>
    </message>
    <message>
        <source>                   play (with --accompany), from time 0 of the taps to the player's first chord</source>
        <translation>                   play (amb --accompany), des del temps 0 de les pulsacions fins al primer acord de l'intèrpret</translation>
    </message>
    <message>
        <source>  --metronome      click the piece's beats on channel 10 (play: with the accompaniment)</source>
        <translation>  --metronome      marca els temps de la peça al canal 10 (play: amb l'acompanyament)</translation>
    </message>
    <message>
        <source>--count-in leads into the accompaniment: it needs --accompany left|right</source>
        <translation>--count-in porta a l'acompanyament: necessita --accompany left|right</translation>
    </message>
    <message>
        <source>Bar %1: %2: the value is not used</source>
        <translation>Compàs %1: %2: el valor no es fa servir</translation>
    </message>
    <message>
        <source>Line %1: %2: the piece cannot be read</source>
        <translation>Línia %1: %2: no es pot llegir la peça</translation>
    </message>
    <message>
        <source>Data "%1" is not a row of two-digit hexadecimal bytes</source>
        <translation>Data "%1" no és una fila de bytes hexadecimals de dues xifres</translation>
    </message>
    <message>
        <source>The header of this file gives no ticks per crotchet (%1): the piece cannot be read</source>
        <translation>La capçalera d'aquest fitxer no dona els tics per negra (%1): no es pot llegir la peça</translation>
    </message>
    <message>
        <source>R: the program</source>
        <translation>D: el programa</translation>
    </message>
    <message>
        <source>L: the program</source>
        <translation>E: el programa</translation>
    </message>
    <message>
        <source>[[Bar </source>
        <translation>[[Comp. </translation>
    </message>
    <message>
        <source>The piece %1 is %2, not a regular file: it is not read.</source>
        <translation>La peça %1 és %2, no un fitxer normal: no es llegeix.</translation>
    </message>
    <message>
        <source>The piece %1 is %2 long, more than the %3 such a file may have: it is not read.</source>
        <translation>La peça %1 fa %2, més dels %3 que pot tenir un fitxer així: no es llegeix.</translation>
    </message>
    <message>
        <source>The piece %1 cannot be read (%2).</source>
        <translation>No es pot llegir la peça %1 (%2).</translation>
    </message>
    <message>
        <source>The piece %1 grew past the %2 such a file may have while it was read: it is not read.</source>
        <translation>La peça %1 ha crescut per sobre dels %2 que pot tenir un fitxer així mentre es llegia: no es llegeix.</translation>
    </message>
    <message>
        <source>tapaccordo-cli %1: %2: line %3: %4 in '%5'</source>
        <translation>tapaccordo-cli %1: %2: línia %3: %4 a '%5'</translation>
    </message>
</context>
</TS>
