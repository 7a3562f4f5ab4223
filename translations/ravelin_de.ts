<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>LugeonDiagrams</name>
    <message>
        <source>Flow [%1/min]</source>
        <translation>Durchfluss [%1/min]</translation>
    </message>
    <message>
        <source>Flow [%1]</source>
        <translation>Durchfluss [%1]</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Lugeons</source>
        <translation>Lugeon</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
</context>
<context>
    <name>LugeonPage</name>
    <message>
        <source>The Lugeon values and the hydraulic conductivity cannot be computed: %1.</source>
        <translation>Lugeon-Werte und Durchlässigkeitsbeiwert können nicht berechnet werden: %1.</translation>
    </message>
    <message>
        <source>The hydraulic conductivity cannot be computed: %1.</source>
        <translation>Der Durchlässigkeitsbeiwert kann nicht berechnet werden: %1.</translation>
    </message>
    <message>
        <source>Some Lugeon values and conductivities cannot be computed: %1.</source>
        <translation>Einige Lugeon-Werte und Durchlässigkeitsbeiwerte können nicht berechnet werden: %1.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Gauge Pressure [%1]</source>
        <translation>Manometerdruck [%1]</translation>
    </message>
    <message>
        <source>Flow Meter Readings [%1]</source>
        <translation>Ablesungen des Durchflussmessers [%1]</translation>
    </message>
    <message>
        <source>Average Flow Rate [%1/min]</source>
        <translation>Mittlerer Durchfluss [%1/min]</translation>
    </message>
    <message>
        <source>Average Flow Rate [%1]</source>
        <translation>Mittlerer Durchfluss [%1]</translation>
    </message>
    <message>
        <source>Hydraulic Conductivity</source>
        <translation>Durchlässigkeitsbeiwert</translation>
    </message>
    <message>
        <source>Lugeon</source>
        <translation>Lugeon</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Test Interval Length [%1]: %2</source>
        <translation>Länge der Prüfstrecke [%1]: %2</translation>
    </message>
    <message>
        <source>Step %1, pressure</source>
        <translation>Stufe %1, Druck</translation>
    </message>
    <message>
        <source>Step %1, reading %2</source>
        <translation>Stufe %1, Ablesung %2</translation>
    </message>
    <message>
        <source>Lowering the number of pressure steps to %1 deletes the pressure and readings of step %2.</source>
        <translation>Wird die Zahl der Druckstufen auf %1 gesenkt, werden Druck und Ablesungen der Stufe %2 gelöscht.</translation>
    </message>
    <message>
        <source>Lowering the number of pressure steps to %1 deletes the pressures and readings of steps %2 to %3.</source>
        <translation>Wird die Zahl der Druckstufen auf %1 gesenkt, werden Drücke und Ablesungen der Stufen %2 bis %3 gelöscht.</translation>
    </message>
    <message>
        <source>Lowering the number of flow readings to %1 deletes reading %2 of every step.</source>
        <translation>Wird die Zahl der Durchflussablesungen auf %1 gesenkt, wird Ablesung %2 jeder Stufe gelöscht.</translation>
    </message>
    <message>
        <source>Lowering the number of flow readings to %1 deletes readings %2 to %3 of every step.</source>
        <translation>Wird die Zahl der Durchflussablesungen auf %1 gesenkt, werden die Ablesungen %2 bis %3 jeder Stufe gelöscht.</translation>
    </message>
    <message>
        <source>Continue?</source>
        <translation>Fortfahren?</translation>
    </message>
</context>
<context>
    <name>Methods</name>
    <message>
        <source>Leakage-Factor r/L. Typical range 0.001-2. If L becomes smaller, it approximates the THEIS function.</source>
        <translation>Leakage-Faktor r/L. Typischer Bereich 0.001-2. Wird L kleiner, nähert er sich der THEIS-Funktion an.</translation>
    </message>
    <message>
        <source>Beta controls the storage properties of the aquitard, typical range 0.01 - 10</source>
        <translation>Beta steuert die Speichereigenschaften des Aquitards, typischer Bereich 0.01 - 10</translation>
    </message>
    <message>
        <source>Transmissivity</source>
        <translation>Transmissivität</translation>
    </message>
    <message>
        <source>Storage coefficient</source>
        <translation>Speicherkoeffizient</translation>
    </message>
    <message>
        <source>Ratio K(v)/K(h)</source>
        <translation>Verhältnis K(v)/K(h)</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Hydr. resistance</source>
        <translation>Hydr. Widerstand</translation>
    </message>
    <message>
        <source>Specific Yield</source>
        <translation>Spezifische Ergiebigkeit</translation>
    </message>
    <message>
        <source>Ratio Sy/S</source>
        <translation>Verhältnis Sy/S</translation>
    </message>
    <message>
        <source>Well-bore storage coefficient</source>
        <translation>Brunnenspeicherkoeffizient</translation>
    </message>
    <message>
        <source>Sigma</source>
        <translation>Sigma</translation>
    </message>
    <message>
        <source>Lambda</source>
        <translation>Lambda</translation>
    </message>
    <message>
        <source>Drainage factor</source>
        <translation>Drainagefaktor</translation>
    </message>
    <message>
        <source>Storage coefficient of the aquitard</source>
        <translation>Speicherkoeffizient des Aquitards</translation>
    </message>
    <message>
        <source>Skin factor</source>
        <translation>Skin-Faktor</translation>
    </message>
    <message>
        <source>Hydraulic Conductivity</source>
        <translation>Durchlässigkeitsbeiwert</translation>
    </message>
    <message>
        <source>Theis</source>
        <translation>Theis</translation>
    </message>
    <message>
        <source>Hantush</source>
        <translation>Hantush</translation>
    </message>
    <message>
        <source>Theis with Jacob Correction</source>
        <translation>Theis mit Jacob-Korrektur</translation>
    </message>
    <message>
        <source>Neuman</source>
        <translation>Neuman</translation>
    </message>
    <message>
        <source>Papadopulos &amp;&amp; Cooper</source>
        <translation>Papadopulos &amp;&amp; Cooper</translation>
    </message>
    <message>
        <source>Double Porosity</source>
        <translation>Doppelporosität</translation>
    </message>
    <message>
        <source>Boulton</source>
        <translation>Boulton</translation>
    </message>
    <message>
        <source>Moench Fracture Flow</source>
        <translation>Moench Kluftströmung</translation>
    </message>
    <message>
        <source>Hantush with Storage</source>
        <translation>Hantush mit Speicherung</translation>
    </message>
    <message>
        <source>Agarwal skin</source>
        <translation>Agarwal Skin</translation>
    </message>
    <message>
        <source>Cooper-Bredehoeft-Papadopulos</source>
        <translation>Cooper-Bredehoeft-Papadopulos</translation>
    </message>
    <message>
        <source>Hvorslev</source>
        <translation>Hvorslev</translation>
    </message>
    <message>
        <source>Bouwer &amp;&amp; Rice</source>
        <translation>Bouwer &amp;&amp; Rice</translation>
    </message>
    <message>
        <source>Butler High-K</source>
        <translation>Butler High-K</translation>
    </message>
    <message>
        <source>Ratio of S/Sy, typical range 0.1-0.0001</source>
        <translation>Verhältnis S/Sy, typischer Bereich 0.1-0.0001</translation>
    </message>
    <message>
        <source>φ, typical range between 0.01 and 3</source>
        <translation>φ, typischer Bereich zwischen 0.01 und 3</translation>
    </message>
    <message>
        <source>Empirical coefficient, set it at 1E9 for instant release of water from aquitard.</source>
        <translation>Empirischer Koeffizient, 1E9 für sofortige Wasserabgabe aus dem Aquitard.</translation>
    </message>
    <message>
        <source>Typical range 0.001-6</source>
        <translation>Typischer Bereich 0.001-6</translation>
    </message>
    <message>
        <source>Bottom of OW Well, use 0 for fully penetrating</source>
        <translation>Unterkante des Beobachtungsbrunnens, 0 für vollkommen</translation>
    </message>
    <message>
        <source>Top of OW Well, use 1 for fully penetrating</source>
        <translation>Oberkante des Beobachtungsbrunnens, 1 für vollkommen</translation>
    </message>
    <message>
        <source>Distance Static WL-Top of Screen for the PW, use 0 for fully penetrating</source>
        <translation>Abstand Ruhewasserspiegel bis Filteroberkante des Förderbrunnens, 0 für vollkommen</translation>
    </message>
    <message>
        <source>Screenlength of PW, use 1 for fully penetrating</source>
        <translation>Filterlänge des Förderbrunnens, 1 für vollkommen</translation>
    </message>
</context>
<context>
    <name>NetUtils</name>
    <message>
        <source>The answer is longer than %1 bytes.</source>
        <translation>Die Antwort ist länger als %1 Byte.</translation>
    </message>
    <message>
        <source>The server gave no HTTP answer.</source>
        <translation>Der Server gab keine HTTP-Antwort.</translation>
    </message>
    <message>
        <source>Incomplete transfer: %1 of %2 bytes.</source>
        <translation>Unvollständige Übertragung: %1 von %2 Byte.</translation>
    </message>
</context>
<context>
    <name>ObjectStream</name>
    <message>
        <source>The load method &lt;%1&gt; was not found</source>
        <translation>Die Load-Methode &lt;%1&gt; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The store method &lt;%1&gt; was not found</source>
        <translation>Die Store-Methode &lt;%1&gt; wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Class &lt;%1&gt; is not registered</source>
        <translation>Klasse &lt;%1&gt; ist nicht registriert</translation>
    </message>
    <message>
        <source>Source object: pointer not initialised</source>
        <translation>Quellobjekt: Zeiger nicht initialisiert</translation>
    </message>
    <message>
        <source>The disk is full: &quot;%1&quot; was not written, and the previous file is unchanged.</source>
        <translation>Der Datenträger ist voll: &quot;%1&quot; wurde nicht geschrieben, die bisherige Datei ist unverändert.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>These values were not imported:</source>
        <translation>Diese Werte wurden nicht importiert:</translation>
    </message>
    <message>
        <source>Ravelin File (*.RVN *.rvn)</source>
        <translation>Ravelin-Datei (*.RVN *.rvn)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Pumping Test</source>
        <translation>Pumpversuch</translation>
    </message>
    <message>
        <source>Slug Test</source>
        <translation>Slug-Test</translation>
    </message>
    <message>
        <source>Lugeon Test</source>
        <translation>Lugeon-Test</translation>
    </message>
    <message>
        <source>Copy of </source>
        <translation>Kopie von </translation>
    </message>
    <message>
        <source>Well %1</source>
        <translation>Brunnen %1</translation>
    </message>
    <message>
        <source>This is not a valid Ravelin project file!</source>
        <translation>Dies ist keine gültige Ravelin-Projektdatei!</translation>
    </message>
    <message>
        <source>The file was made by a newer version of the program (file format %1.%2).</source>
        <translation>Die Datei wurde mit einer neueren Programmversion erstellt (Dateiformat %1.%2).</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>backup was not created because folder %1 does not exist and could not be created.</source>
        <translation>Die Sicherungskopie wurde nicht erstellt, weil der Ordner %1 nicht existiert und nicht angelegt werden konnte.</translation>
    </message>
    <message>
        <source>Import Wells from file...</source>
        <translation>Brunnen aus Datei importieren...</translation>
    </message>
    <message>
        <source>All supported file formats (*.xls *.xlsx *.txt *.csv *.asc *.XLS *.XLSX *.TXT *.CSV *.ASC);;Spreadsheet file (*.xls *.xlsx *.XLS *.XLSX);;Text file (*.txt *.csv *.asc *.TXT *.CSV *.ASC)</source>
        <translation>Alle unterstützten Dateiformate (*.xls *.xlsx *.txt *.csv *.asc *.XLS *.XLSX *.TXT *.CSV *.ASC);;Tabellendatei (*.xls *.xlsx *.XLS *.XLSX);;Textdatei (*.txt *.csv *.asc *.TXT *.CSV *.ASC)</translation>
    </message>
    <message>
        <source>Dropzone</source>
        <translation>Ablagezone</translation>
    </message>
    <message>
        <source>Importing starts at</source>
        <translation>Import beginnt bei</translation>
    </message>
    <message>
        <source>first line</source>
        <translation>erster Zeile</translation>
    </message>
    <message>
        <source>The file is damaged or cut short.</source>
        <translation>Die Datei ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>It gives a size too large to be read.</source>
        <translation>Sie gibt eine Größe an, die zu groß zum Lesen ist.</translation>
    </message>
    <message>
        <source>It ends after %1 bytes, in the middle of its data.</source>
        <translation>Sie endet nach %1 Byte, mitten in ihren Daten.</translation>
    </message>
    <message>
        <source>At byte %1 of %2 it holds an entry of a kind that Ravelin does not know.</source>
        <translation>Bei Byte %1 von %2 enthält sie einen Eintrag einer Art, die Ravelin nicht kennt.</translation>
    </message>
    <message>
        <source>At byte %1 of %2 it holds a value that cannot be right.</source>
        <translation>Bei Byte %1 von %2 enthält sie einen Wert, der nicht stimmen kann.</translation>
    </message>
</context>
<context>
    <name>TAlertWindow</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>There are currently no messages</source>
        <translation>Zurzeit liegen keine Meldungen vor</translation>
    </message>
</context>
<context>
    <name>TAnalysis</name>
    <message>
        <source>&lt;FONT face=&quot;Tahoma&quot;&gt;Prediction is based on assumptions from &lt;B&gt;%1&lt;/B&gt;.&lt;BR&gt;Use the Assumptions panel to modify the assumptions, or &lt;A href=&quot;method&quot;&gt;click here&lt;/A&gt; to select a different method.&lt;/FONT&gt;</source>
        <translation>&lt;FONT face=&quot;Tahoma&quot;&gt;Die Prognose beruht auf den Annahmen von &lt;B&gt;%1&lt;/B&gt;.&lt;BR&gt;Ändern Sie die Annahmen im Bereich Modellannahmen, oder &lt;A href=&quot;method&quot;&gt;klicken Sie hier&lt;/A&gt;, um eine andere Methode zu wählen.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>&lt;FONT face=&quot;Tahoma&quot;&gt;This is a &lt;B&gt;Time-Drawdown-Plot&lt;/B&gt; without calculations.&lt;BR&gt;Use the Analysis panel or &lt;A href=&quot;method&quot;&gt;click here&lt;/A&gt; to select a new method.&lt;/FONT&gt;</source>
        <translation>&lt;FONT face=&quot;Tahoma&quot;&gt;Dies ist ein &lt;B&gt;Zeit-Absenkungs-Diagramm&lt;/B&gt; ohne Berechnungen.&lt;BR&gt;Wählen Sie im Auswertungsbereich oder &lt;A href=&quot;method&quot;&gt;hier&lt;/A&gt; eine neue Methode.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>&lt;FONT face=&quot;Tahoma&quot;&gt;Analysis is based on assumptions from &lt;B&gt;%1&lt;/B&gt;.&lt;BR&gt;Use the Analysis panel to modify the assumptions, or &lt;A href=&quot;method&quot;&gt;click here&lt;/A&gt; to select a new method.&lt;/FONT&gt;</source>
        <translation>&lt;FONT face=&quot;Tahoma&quot;&gt;Die Auswertung beruht auf den Annahmen von &lt;B&gt;%1&lt;/B&gt;.&lt;BR&gt;Ändern Sie die Annahmen im Auswertungsbereich, oder &lt;A href=&quot;method&quot;&gt;klicken Sie hier&lt;/A&gt;, um eine neue Methode zu wählen.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>&lt;FONT face=&quot;Tahoma&quot;&gt;Analysis is based on assumptions from &lt;B&gt;%1&lt;/B&gt;.&lt;/FONT&gt;</source>
        <translation>&lt;FONT face=&quot;Tahoma&quot;&gt;Die Auswertung beruht auf den Annahmen von &lt;B&gt;%1&lt;/B&gt;.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>Change in water level</source>
        <translation>Änderung des Wasserstands</translation>
    </message>
    <message>
        <source>residual drawdown</source>
        <translation>Restabsenkung</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>&lt;FONT face=&quot;Tahoma&quot;&gt;The &lt;B&gt;specific capacity C&lt;/B&gt; is calculated using the drawdown at steady-state flow of different discharge rates.&lt;/FONT&gt;</source>
        <translation>&lt;FONT face=&quot;Tahoma&quot;&gt;Die &lt;B&gt;spezifische Ergiebigkeit C&lt;/B&gt; wird aus der Absenkung bei stationärer Strömung mit verschiedenen Förderraten berechnet.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Specific drawdown</source>
        <translation>Spezifische Absenkung</translation>
    </message>
    <message>
        <source>&lt;FONT face=&quot;Tahoma&quot;&gt;The &lt;B&gt;linear head losses B and non-linear well losses C&lt;/B&gt; are calculated using the drawdown data of a step-drawdown test.&lt;/FONT&gt;</source>
        <translation>&lt;FONT face=&quot;Tahoma&quot;&gt;Die &lt;B&gt;linearen Verluste B und die nichtlinearen Brunnenverluste C&lt;/B&gt; werden aus den Absenkungsdaten eines Stufenpumpversuchs berechnet.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Well Efficiency</source>
        <translation>Brunnenwirkungsgrad</translation>
    </message>
    <message>
        <source>&lt;FONT face=&quot;Tahoma&quot;&gt;The &lt;B&gt;well efficiency&lt;/B&gt; is plotted based on linear head losses B and non-linear well losses C.&lt;/FONT&gt;</source>
        <translation>&lt;FONT face=&quot;Tahoma&quot;&gt;Der &lt;B&gt;Brunnenwirkungsgrad&lt;/B&gt; wird aus den linearen Verlusten B und den nichtlinearen Brunnenverlusten C dargestellt.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>New Scenario</source>
        <translation>Neues Szenario</translation>
    </message>
    <message>
        <source>New analysis</source>
        <translation>Neue Auswertung</translation>
    </message>
    <message>
        <source>%1 - Copy</source>
        <translation>%1 - Kopie</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Schicht</translation>
    </message>
    <message>
        <source>Transmissivity</source>
        <translation>Transmissivität</translation>
    </message>
    <message>
        <source>Storage coefficient</source>
        <translation>Speicherkoeffizient</translation>
    </message>
    <message>
        <source>Hydr. resistance</source>
        <translation>Hydr. Widerstand</translation>
    </message>
    <message>
        <source>Wells</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>Observation Well</source>
        <translation>Beobachtungsbrunnen</translation>
    </message>
    <message>
        <source>Hydraulic Conductivity</source>
        <translation>Durchlässigkeitsbeiwert</translation>
    </message>
    <message>
        <source>Skin factor</source>
        <translation>Skin-Faktor</translation>
    </message>
    <message>
        <source>Leakage factor</source>
        <translation>Leakage-Faktor</translation>
    </message>
    <message>
        <source>Radial Distance to PW</source>
        <translation>Radialer Abstand zum Förderbrunnen</translation>
    </message>
    <message>
        <source>Point of time</source>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Calculation using %s</source>
        <translation>Berechnung nach %s</translation>
    </message>
    <message>
        <source>Calculation after Hantush &amp; Bierschenk</source>
        <translation>Berechnung nach Hantush &amp; Bierschenk</translation>
    </message>
    <message>
        <source>%.3g %s well efficiency @ %g %s</source>
        <translation>%.3g %s Brunnenwirkungsgrad bei %g %s</translation>
    </message>
    <message>
        <source>This analysis method is available for a single pumping well only.</source>
        <translation>Diese Auswertungsmethode ist nur für einen einzelnen Förderbrunnen verfügbar.</translation>
    </message>
    <message>
        <source>Well &quot;%1&quot; is not yet assigned to an aquifer in the concept model.</source>
        <translation>Brunnen &quot;%1&quot; ist im konzeptionellen Modell noch keinem Grundwasserleiter zugeordnet.</translation>
    </message>
    <message>
        <source>For this method no advanced settings available</source>
        <translation>Für diese Methode gibt es keine erweiterten Einstellungen</translation>
    </message>
    <message>
        <source>Missing assignment</source>
        <translation>Fehlende Zuordnung</translation>
    </message>
</context>
<context>
    <name>TAnalysisBar</name>
    <message>
        <source>%1: %2 cannot be drawn on a logarithmic axis, which shows only numbers greater than 0; it is now automatic.</source>
        <translation>%1: %2 kann auf einer logarithmischen Achse, die nur Zahlen größer als 0 zeigt, nicht dargestellt werden; der Wert ist jetzt automatisch.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Title Font</source>
        <translation>Titelschrift</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Logarithmisch</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Show Values</source>
        <translation>Werte anzeigen</translation>
    </message>
    <message>
        <source>Value Font</source>
        <translation>Werteschrift</translation>
    </message>
    <message>
        <source>Value format</source>
        <translation>Werteformat</translation>
    </message>
    <message>
        <source>Major unit</source>
        <translation>Hauptintervall</translation>
    </message>
    <message>
        <source>Gridlines</source>
        <translation>Gitternetzlinien</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Model Assumptions</source>
        <translation>Modellannahmen</translation>
    </message>
    <message>
        <source>Aquifer type</source>
        <translation>Art des Grundwasserleiters</translation>
    </message>
    <message>
        <source>Confined</source>
        <translation>Gespannt</translation>
    </message>
    <message>
        <source>Unconfined</source>
        <translation>Ungespannt</translation>
    </message>
    <message>
        <source>Leaky</source>
        <translation>Halbgespannt</translation>
    </message>
    <message>
        <source>Fractured</source>
        <translation>Geklüftet</translation>
    </message>
    <message>
        <source>Fracture Skin</source>
        <translation>Kluft mit Skin</translation>
    </message>
    <message>
        <source>Aquifer extent</source>
        <translation>Ausdehnung des Grundwasserleiters</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>Unendlich</translation>
    </message>
    <message>
        <source>Recharge boundary</source>
        <translation>Zustromrand</translation>
    </message>
    <message>
        <source>Barrier boundary</source>
        <translation>Undurchlässiger Rand</translation>
    </message>
    <message>
        <source>Isotropy</source>
        <translation>Isotropie</translation>
    </message>
    <message>
        <source>Isotropic</source>
        <translation>Isotrop</translation>
    </message>
    <message>
        <source>Anisotropic</source>
        <translation>Anisotrop</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Konstant</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variabel</translation>
    </message>
    <message>
        <source>Well Penetration</source>
        <translation>Ausbau des Brunnens</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Vollkommen</translation>
    </message>
    <message>
        <source>Partially</source>
        <translation>Unvollkommen</translation>
    </message>
    <message>
        <source>Block-to-fissure flow model</source>
        <translation>Strömungsmodell Matrixblock-Kluft</translation>
    </message>
    <message>
        <source>Pseudo-Steady State</source>
        <translation>Quasistationär</translation>
    </message>
    <message>
        <source>Transient</source>
        <translation>Instationär</translation>
    </message>
    <message>
        <source>Block geometry</source>
        <translation>Geometrie der Matrixblöcke</translation>
    </message>
    <message>
        <source>slab</source>
        <translation>Platte</translation>
    </message>
    <message>
        <source>sphere</source>
        <translation>Kugel</translation>
    </message>
    <message>
        <source>Aquitard Storage</source>
        <translation>Speicherung im Geringleiter</translation>
    </message>
    <message>
        <source>Time axis</source>
        <translation>Zeitachse</translation>
    </message>
    <message>
        <source>Drawdown axis</source>
        <translation>Absenkungsachse</translation>
    </message>
    <message>
        <source>Discharge axis</source>
        <translation>Förderratenachse</translation>
    </message>
    <message>
        <source>Percentage of height</source>
        <translation>Anteil an der Höhe</translation>
    </message>
    <message>
        <source>Fill area</source>
        <translation>Fläche füllen</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Diagram</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Width [mm]</source>
        <translation>Breite [mm]</translation>
    </message>
    <message>
        <source>Height [mm]</source>
        <translation>Höhe [mm]</translation>
    </message>
    <message>
        <source>Left margin [mm]</source>
        <translation>Linker Rand [mm]</translation>
    </message>
    <message>
        <source>Upper margin [mm]</source>
        <translation>Oberer Rand [mm]</translation>
    </message>
    <message>
        <source>Right margin [mm]</source>
        <translation>Rechter Rand [mm]</translation>
    </message>
    <message>
        <source>Lower margin [mm]</source>
        <translation>Unterer Rand [mm]</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Legend font</source>
        <translation>Legendenschrift</translation>
    </message>
    <message>
        <source>Data points</source>
        <translation>Datenpunkte</translation>
    </message>
    <message>
        <source>Marker Size</source>
        <translation>Symbolgröße</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Data Series</source>
        <translation>Datenreihen</translation>
    </message>
    <message>
        <source>Type Curve</source>
        <translation>Typkurve</translation>
    </message>
    <message>
        <source>Derivation of data points</source>
        <translation>Ableitung der Datenpunkte</translation>
    </message>
    <message>
        <source>Derivation of type curve</source>
        <translation>Ableitung der Typkurve</translation>
    </message>
    <message>
        <source>Measured data</source>
        <translation>Messdaten</translation>
    </message>
    <message>
        <source>Discharge rate</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Derivative...</source>
        <translation>Ableitung...</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>Type curves</source>
        <translation>Typkurven</translation>
    </message>
    <message>
        <source>Add type curve...</source>
        <translation>Typkurve hinzufügen...</translation>
    </message>
    <message>
        <source>Fitted straight line</source>
        <translation>Angepasste Gerade</translation>
    </message>
    <message>
        <source>Distance axis</source>
        <translation>Abstandsachse</translation>
    </message>
    <message>
        <source>Well efficiency axis</source>
        <translation>Wirkungsgradachse</translation>
    </message>
</context>
<context>
    <name>TAnalysisBarView</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>TAnalysisChart</name>
    <message>
        <source> (Obs. data)</source>
        <translation> (Messdaten)</translation>
    </message>
    <message>
        <source> (Derivative)</source>
        <translation> (Ableitung)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
</context>
<context>
    <name>TAnalysisCommands</name>
    <message>
        <source>The graph template &quot;%1&quot; holds values that cannot be used; the chart keeps its own:</source>
        <translation>Die Diagrammvorlage &quot;%1&quot; enthält Werte, die nicht verwendet werden können; das Diagramm behält seine eigenen:</translation>
    </message>
    <message>
        <source>This analysis method is available for a single pumping well only.</source>
        <translation>Diese Auswertungsmethode ist nur für einen einzelnen Förderbrunnen verfügbar.</translation>
    </message>
    <message>
        <source>%s - with Well Effects</source>
        <translation>%s - mit Brunneneffekten</translation>
    </message>
    <message>
        <source>%s - Specific capacity</source>
        <translation>%s - Spezifische Ergiebigkeit</translation>
    </message>
    <message>
        <source>%s - Well losses</source>
        <translation>%s - Brunnenverluste</translation>
    </message>
    <message>
        <source>Do you want to create it an analysis for well losses now?</source>
        <translation>Möchten Sie jetzt eine Auswertung der Brunnenverluste anlegen?</translation>
    </message>
    <message>
        <source>Well losses are not calculated yet.</source>
        <translation>Die Brunnenverluste sind noch nicht berechnet.</translation>
    </message>
    <message>
        <source>%s - Well Efficiency</source>
        <translation>%s - Brunnenwirkungsgrad</translation>
    </message>
    <message>
        <source>Equivalent Time</source>
        <translation>Äquivalente Zeit</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Rise since Pumping Stopped</source>
        <translation>Anstieg seit Pumpende</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
</context>
<context>
    <name>TAnalysisPage</name>
    <message>
        <source>%1: %2 is not below the maximum; it is now automatic.</source>
        <translation>%1: %2 liegt nicht unter dem Maximum; der Wert ist jetzt automatisch.</translation>
    </message>
    <message>
        <source>Time-Drawdown</source>
        <translation>Zeit-Absenkung</translation>
    </message>
    <message>
        <source>Time vs. Change in WL</source>
        <translation>Zeit über Änderung des Wasserstands</translation>
    </message>
    <message>
        <source>Please specify a pumping rate.</source>
        <translation>Bitte eine Förderrate angeben.</translation>
    </message>
    <message>
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Change in water level</source>
        <translation>Änderung des Wasserstands</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>Prediction method</source>
        <translation>Prognosemethode</translation>
    </message>
    <message>
        <source>Analysis method</source>
        <translation>Auswertungsmethode</translation>
    </message>
    <message>
        <source>This function applies for a single pumping well only</source>
        <translation>Diese Funktion gilt nur für einen einzelnen Förderbrunnen</translation>
    </message>
    <message>
        <source>This function requires a variable discharge rate</source>
        <translation>Diese Funktion erfordert eine variable Förderrate</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Steigung</translation>
    </message>
    <message>
        <source>Enter a slope</source>
        <translation>Eine Steigung eingeben</translation>
    </message>
    <message>
        <source>Theis Recovery</source>
        <translation>Theis-Wiederanstieg</translation>
    </message>
</context>
<context>
    <name>TAnalysisPageView</name>
    <message>
        <source>Fit</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Fit|Fit the selected data to the model function</source>
        <translation>Anpassen|Die ausgewählten Daten an die Modellfunktion anpassen</translation>
    </message>
    <message>
        <source>Fit settings...</source>
        <translation>Anpassungseinstellungen...</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analysieren</translation>
    </message>
    <message>
        <source>Set to analyzing mode</source>
        <translation>In den Analysemodus wechseln</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoomen</translation>
    </message>
    <message>
        <source>Set to zooming mode</source>
        <translation>In den Zoommodus wechseln</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Set to panning mode</source>
        <translation>In den Verschiebemodus wechseln</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>display normal grid</source>
        <translation>normales Gitter anzeigen</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>derivation slope 0</source>
        <translation>Steigung der Ableitung 0</translation>
    </message>
    <message>
        <source>Wellbore storage</source>
        <translation>Brunnenspeicherung</translation>
    </message>
    <message>
        <source>derivation slope 1</source>
        <translation>Steigung der Ableitung 1</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>derivation slope 0.5</source>
        <translation>Steigung der Ableitung 0,5</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>derivation slope 0.25</source>
        <translation>Steigung der Ableitung 0,25</translation>
    </message>
    <message>
        <source>Spherical</source>
        <translation>Sphärisch</translation>
    </message>
    <message>
        <source>derivation slope -0.5</source>
        <translation>Steigung der Ableitung -0,5</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
    <message>
        <source>set a custom slope</source>
        <translation>eine eigene Steigung festlegen</translation>
    </message>
    <message>
        <source>Diagnostic Graph</source>
        <translation>Diagnosediagramm</translation>
    </message>
    <message>
        <source>Analysis Graph</source>
        <translation>Auswertungsdiagramm</translation>
    </message>
    <message>
        <source>Recovery period only</source>
        <translation>Nur Wiederanstiegsphase</translation>
    </message>
    <message>
        <source>Analysis Name</source>
        <translation>Name der Auswertung</translation>
    </message>
    <message>
        <source>Analysis Performed by</source>
        <translation>Ausgewertet von</translation>
    </message>
    <message>
        <source>Analysis Date</source>
        <translation>Datum der Auswertung</translation>
    </message>
    <message>
        <source>Appendix</source>
        <translation>Anlage</translation>
    </message>
    <message>
        <source>Model for calculation</source>
        <translation>Berechnungsmodell</translation>
    </message>
    <message>
        <source>Isometric Layout</source>
        <translation>Isometrische Darstellung</translation>
    </message>
    <message>
        <source>Flow state grid</source>
        <translation>Fließzustandsgitter</translation>
    </message>
    <message>
        <source>show auxiliary lines for a flow state</source>
        <translation>Hilfslinien für einen Fließzustand anzeigen</translation>
    </message>
    <message>
        <source>Variable Discharge</source>
        <translation>Variable Förderrate</translation>
    </message>
    <message>
        <source>Plots adjusted time vs. specific drawdown</source>
        <translation>Stellt die angepasste Zeit über der spezifischen Absenkung dar</translation>
    </message>
    <message>
        <source>Include recovery</source>
        <translation>Wiederanstieg einbeziehen</translation>
    </message>
    <message>
        <source>log-log</source>
        <translation>log-log</translation>
    </message>
    <message>
        <source>lin-log</source>
        <translation>lin-log</translation>
    </message>
    <message>
        <source>Type curve</source>
        <translation>Typkurve</translation>
    </message>
    <message>
        <source>Derivative of type curve</source>
        <translation>Ableitung der Typkurve</translation>
    </message>
    <message>
        <source>Left Mouse Button: Shift line</source>
        <translation>Linke Maustaste: Gerade verschieben</translation>
    </message>
    <message>
        <source>Right Mouse Button: Rotate line</source>
        <translation>Rechte Maustaste: Gerade drehen</translation>
    </message>
    <message>
        <source>Click to expand/collapse</source>
        <translation>Klicken zum Auf-/Zuklappen</translation>
    </message>
    <message>
        <source>Click here to hide properties view</source>
        <translation>Hier klicken, um die Eigenschaften auszublenden</translation>
    </message>
    <message>
        <source>Click here to expand properties view</source>
        <translation>Hier klicken, um die Eigenschaften einzublenden</translation>
    </message>
    <message>
        <source>Scenario Name</source>
        <translation>Name des Szenarios</translation>
    </message>
    <message>
        <source>Scenario Performed by</source>
        <translation>Szenario erstellt von</translation>
    </message>
    <message>
        <source>Scenario Date</source>
        <translation>Datum des Szenarios</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Data from</source>
        <translation>Daten aus</translation>
    </message>
</context>
<context>
    <name>TAnalysisReportPages</name>
    <message>
        <source>Discharge Rate: %g [%s]</source>
        <translation>Förderrate: %g [%s]</translation>
    </message>
    <message>
        <source>Discharge: variable, average rate %.5g [%s]</source>
        <translation>Förderrate: variabel, mittlere Rate %.5g [%s]</translation>
    </message>
    <message>
        <source>Well efficiency</source>
        <translation>Brunnenwirkungsgrad</translation>
    </message>
    <message>
        <source>Well losses</source>
        <translation>Brunnenverluste</translation>
    </message>
    <message>
        <source>Specific capacity</source>
        <translation>Spezifische Ergiebigkeit</translation>
    </message>
    <message>
        <source>Pumping Test:</source>
        <translation>Pumpversuch:</translation>
    </message>
    <message>
        <source>Pumping Well:</source>
        <translation>Förderbrunnen:</translation>
    </message>
    <message>
        <source>Slug Test:</source>
        <translation>Slug-Test:</translation>
    </message>
    <message>
        <source>Test Well:</source>
        <translation>Versuchsbrunnen:</translation>
    </message>
    <message>
        <source>Analysis Name</source>
        <translation>Name der Auswertung</translation>
    </message>
    <message>
        <source>Analysis Performed by</source>
        <translation>Ausgewertet von</translation>
    </message>
    <message>
        <source>Analysis Date</source>
        <translation>Datum der Auswertung</translation>
    </message>
    <message>
        <source>Method name</source>
        <translation>Name der Methode</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>multiple</source>
        <translation>mehrere</translation>
    </message>
    <message>
        <source>Pumping Test Prediction Report</source>
        <translation>Pumpversuch - Prognosebericht</translation>
    </message>
    <message>
        <source>Pumping Test Analysis Report</source>
        <translation>Pumpversuch - Auswertungsbericht</translation>
    </message>
    <message>
        <source>Slug Test Analysis Report</source>
        <translation>Slug-Test - Auswertungsbericht</translation>
    </message>
    <message>
        <source>Slug Test - Analyses Report</source>
        <translation>Slug-Test - Bericht der Auswertungen</translation>
    </message>
</context>
<context>
    <name>TAnalysisSumTable</name>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
</context>
<context>
    <name>TBmpAboutForm</name>
    <message>
        <source>Hydraulic tests of aquifers and wells</source>
        <translation>Hydraulische Versuche an Grundwasserleitern und Brunnen</translation>
    </message>
</context>
<context>
    <name>TDataCorrection</name>
    <message>
        <source>New Data Correction</source>
        <translation>Neue Datenkorrektur</translation>
    </message>
    <message>
        <source>Trend Correction</source>
        <translation>Trendkorrektur</translation>
    </message>
    <message>
        <source>Barometric Correction</source>
        <translation>Luftdruckkorrektur</translation>
    </message>
</context>
<context>
    <name>TDataFilter</name>
    <message>
        <source>Filter settings</source>
        <translation>Filtereinstellungen</translation>
    </message>
    <message>
        <source>Filtered by time: Δt= %g %s</source>
        <translation>Nach Zeit gefiltert: Δt= %g %s</translation>
    </message>
    <message>
        <source>Filtered by drawdown: Δs= %g %s</source>
        <translation>Nach Absenkung gefiltert: Δs= %g %s</translation>
    </message>
    <message>
        <source>Filtered by logarithmic time: %d points per decade</source>
        <translation>Nach logarithmischer Zeit gefiltert: %d Punkte pro Dekade</translation>
    </message>
    <message>
        <source>Change in water level</source>
        <translation>Änderung des Wasserstands</translation>
    </message>
</context>
<context>
    <name>TDataGridMenu</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Set as static water level</source>
        <translation>Als Ruhewasserstand übernehmen</translation>
    </message>
    <message>
        <source>Set as start time</source>
        <translation>Als Startzeit übernehmen</translation>
    </message>
    <message>
        <source>Subtracts the time value from data points</source>
        <translation>Zieht den Zeitwert von den Datenpunkten ab</translation>
    </message>
    <message>
        <source>Time shift...</source>
        <translation>Zeitverschiebung...</translation>
    </message>
    <message>
        <source>Delete correction...</source>
        <translation>Korrektur löschen...</translation>
    </message>
</context>
<context>
    <name>TDataImport</name>
    <message>
        <source>Rows imported from %s: %d. Lines left out because they do not hold two numbers (notes, values that do not read): %d.</source>
        <translation>Aus %s importierte Zeilen: %d. Ausgelassene Zeilen, weil sie keine zwei Zahlen enthalten (Notizen, unlesbare Werte): %d.</translation>
    </message>
    <message>
        <source>Lines left out: %s.</source>
        <translation>Ausgelassene Zeilen: %s.</translation>
    </message>
    <message>
        <source>Rows imported from %s: %d. Lines left out because they could not be read with the import setting &quot;%s&quot;: %d.</source>
        <translation>Aus %s importierte Zeilen: %d. Ausgelassene Zeilen, weil sie mit der Importeinstellung &quot;%s&quot; nicht gelesen werden konnten: %d.</translation>
    </message>
    <message>
        <source>Cannot import %s: the series has no well.</source>
        <translation>%s kann nicht importiert werden: Die Datenreihe hat keinen Brunnen.</translation>
    </message>
    <message>
        <source>Enter MSL altitude for %s [%s]:</source>
        <translation>Höhe über NN für %s [%s] eingeben:</translation>
    </message>
    <message>
        <source>Enter altitude for %s [%s]:</source>
        <translation>Höhe für %s [%s] eingeben:</translation>
    </message>
    <message>
        <source>Missing value</source>
        <translation>Fehlender Wert</translation>
    </message>
    <message>
        <source>%s is not a valid number.</source>
        <translation>%s ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>The file format of %s is not supported.</source>
        <translation>Das Dateiformat von %s wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>No row of %s holds a number in each of its first two columns. The columns must be separated by tabs, semicolons, commas or blanks.</source>
        <translation>Keine Zeile von %s enthält in jeder ihrer ersten beiden Spalten eine Zahl. Die Spalten müssen durch Tabulatoren, Semikolons, Kommas oder Leerzeichen getrennt sein.</translation>
    </message>
    <message>
        <source>No data point was imported from %s.</source>
        <translation>Aus %s wurde kein Datenpunkt importiert.</translation>
    </message>
    <message>
        <source>The logger import is not available.</source>
        <translation>Der Logger-Import ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>No row of %s could be read with the import setting &quot;%s&quot;.</source>
        <translation>Keine Zeile von %s konnte mit der Importeinstellung &quot;%s&quot; gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot import %s: %s</source>
        <translation>%s kann nicht importiert werden: %s</translation>
    </message>
    <message>
        <source>No row of %s lies at or after the start of the test.</source>
        <translation>Keine Zeile von %s liegt beim oder nach dem Beginn des Versuchs.</translation>
    </message>
</context>
<context>
    <name>TDataReportPages</name>
    <message>
        <source>Pumping Test:</source>
        <translation>Pumpversuch:</translation>
    </message>
    <message>
        <source>Pumping Well:</source>
        <translation>Förderbrunnen:</translation>
    </message>
    <message>
        <source>Slug Test:</source>
        <translation>Slug-Test:</translation>
    </message>
    <message>
        <source>Test Well:</source>
        <translation>Versuchsbrunnen:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>amsl</source>
        <translation>üNN</translation>
    </message>
    <message>
        <source>bench</source>
        <translation>Messpunkt</translation>
    </message>
    <message>
        <source>WL Change</source>
        <translation>WS-Änderung</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>Corrected Drawdown [%s]</source>
        <translation>Korrigierte Absenkung [%s]</translation>
    </message>
    <message>
        <source>Page %d of %d</source>
        <translation>Seite %d von %d</translation>
    </message>
    <message>
        <source>Observation Well</source>
        <translation>Beobachtungsbrunnen</translation>
    </message>
    <message>
        <source>Radial Distance to PW [%s]:</source>
        <translation>Radialer Abstand zum Förderbrunnen [%s]:</translation>
    </message>
    <message>
        <source>Water level at t=0 [%s]: </source>
        <translation>Wasserstand bei t=0 [%s]: </translation>
    </message>
    <message>
        <source>Water level change at t=0 [%s]: </source>
        <translation>Wasserstandsänderung bei t=0 [%s]: </translation>
    </message>
    <message>
        <source>Static Elev (amsl) [%s]</source>
        <translation>Ruhewasserhöhe (üNN) [%s]</translation>
    </message>
    <message>
        <source>Static Elev (bench) [%s]</source>
        <translation>Ruhewasserhöhe (Messpunkt) [%s]</translation>
    </message>
    <message>
        <source>Static Water Level [%s]:</source>
        <translation>Ruhewasserspiegel [%s]:</translation>
    </message>
    <message>
        <source>Slug Test - Trend Analysis</source>
        <translation>Slug-Test - Trendanalyse</translation>
    </message>
    <message>
        <source>Pumping Test - Trend Analysis</source>
        <translation>Pumpversuch - Trendanalyse</translation>
    </message>
    <message>
        <source>Slug Test - Barometric Effects</source>
        <translation>Slug-Test - Barometrische Effekte</translation>
    </message>
    <message>
        <source>Pumping Test - Barometric Effects</source>
        <translation>Pumpversuch - Barometrische Effekte</translation>
    </message>
    <message>
        <source>Trend coefficient: %10.3g [%s]</source>
        <translation>Trendkoeffizient: %10.3g [%s]</translation>
    </message>
    <message>
        <source>Begin of measurements: %s</source>
        <translation>Beginn der Messungen: %s</translation>
    </message>
    <message>
        <source>Barometric Efficiency (BE): %f</source>
        <translation>Barometrische Effizienz (BE): %f</translation>
    </message>
    <message>
        <source>Measured at</source>
        <translation>Gemessen an</translation>
    </message>
    <message>
        <source>Atmospheric Pressure</source>
        <translation>Luftdruck</translation>
    </message>
    <message>
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
    </message>
</context>
<context>
    <name>TDateEdit</name>
    <message>
        <source>&quot;%1&quot; is not a valid date. The date stays %2.</source>
        <translation>„%1“ ist kein gültiges Datum. Das Datum bleibt %2.</translation>
    </message>
</context>
<context>
    <name>TDerivativeDlg</name>
    <message>
        <source>Derivative Settings</source>
        <translation>Einstellungen der Ableitung</translation>
    </message>
    <message>
        <source>Select the way the derivative is calculated</source>
        <translation>Wählen Sie, wie die Ableitung berechnet wird</translation>
    </message>
    <message>
        <source>Small changes of the water level make the derivative noisy; the Bourdet and the regressive method smooth it.</source>
        <translation>Kleine Änderungen des Wasserstands machen die Ableitung unruhig; die Bourdet- und die regressive Methode glätten sie.</translation>
    </message>
    <message>
        <source>Use same setting for all data</source>
        <translation>Gleiche Einstellung für alle Daten</translation>
    </message>
    <message>
        <source>Set each dataset separately</source>
        <translation>Jeden Datensatz einzeln einstellen</translation>
    </message>
    <message>
        <source>Standard (HORNE 1995)</source>
        <translation>Standard (HORNE 1995)</translation>
    </message>
    <message>
        <source>Bourdet Derivative (BOURDET 1989)</source>
        <translation>Bourdet-Ableitung (BOURDET 1989)</translation>
    </message>
    <message>
        <source>Regressive (SPANE &amp; WURSTNER 1993)</source>
        <translation>Regressiv (SPANE &amp; WURSTNER 1993)</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Methode</translation>
    </message>
    <message>
        <source>L-Spacing (0 - 0.5)</source>
        <translation>L-Abstand (0 - 0.5)</translation>
    </message>
</context>
<context>
    <name>TDiagnosticChart</name>
    <message>
        <source>s/Q</source>
        <translation>s/Q</translation>
    </message>
    <message>
        <source>adjusted t</source>
        <translation>angepasstes t</translation>
    </message>
</context>
<context>
    <name>TDialogCalculateGradient</name>
    <message>
        <source>Calculate regional groundwater flow</source>
        <translation>Regionale Grundwasserströmung berechnen</translation>
    </message>
    <message>
        <source>Select three wells. The regional flow is taken as the plane through their groundwater levels: it flows down the plane&apos;s steepest slope.</source>
        <translation>Wählen Sie drei Brunnen. Die regionale Strömung ist die Ebene durch ihre Grundwasserstände: sie fließt in Richtung des stärksten Gefälles der Ebene.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>The wells are collinear. Unable to calculate the surface.</source>
        <translation>Die Brunnen liegen auf einer Linie. Die Fläche kann nicht berechnet werden.</translation>
    </message>
    <message>
        <source>Direction and/or Gradient are not calculated</source>
        <translation>Richtung und/oder Gefälle wurden nicht berechnet</translation>
    </message>
    <message>
        <source>Calculation not successful</source>
        <translation>Berechnung nicht erfolgreich</translation>
    </message>
    <message>
        <source>GWL MSL [%1]</source>
        <translation>GW-Stand NN [%1]</translation>
    </message>
</context>
<context>
    <name>TDialogInputCheck</name>
    <message>
        <source>No data remain in this time range: the data lie between %1 and %2.</source>
        <translation>In diesem Zeitbereich bleiben keine Daten: Die Daten liegen zwischen %1 und %2.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a whole number greater than 0.</source>
        <translation>%1: „%2“ ist keine ganze Zahl größer als 0.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number greater than 0.</source>
        <translation>%1: „%2“ ist keine Zahl größer als 0.</translation>
    </message>
    <message>
        <source>Maximum number of iterations</source>
        <translation>Maximale Anzahl Iterationen</translation>
    </message>
    <message>
        <source>Error tolerance</source>
        <translation>Fehlertoleranz</translation>
    </message>
    <message>
        <source>%s is not a valid number.</source>
        <translation>%s ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>The value %f must be greater than 0.</source>
        <translation>Der Wert %f muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>The end time must be greater than the start time.</source>
        <translation>Die Endzeit muss größer als die Anfangszeit sein.</translation>
    </message>
    <message>
        <source>The value %d must be greater than 0.</source>
        <translation>Der Wert %d muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>The value %s must be greater than 0.</source>
        <translation>Der Wert %s muss größer als 0 sein.</translation>
    </message>
</context>
<context>
    <name>TDialogSeedPoints</name>
    <message>
        <source>Seed points</source>
        <translation>Startpunkte</translation>
    </message>
    <message>
        <source>Generate seed points upstream of regional flow</source>
        <translation>Startpunkte stromaufwärts der regionalen Strömung erzeugen</translation>
    </message>
    <message>
        <source>Generate seed points around injection wells</source>
        <translation>Startpunkte um Infiltrationsbrunnen erzeugen</translation>
    </message>
    <message>
        <source># seed points</source>
        <translation>Anzahl Startpunkte</translation>
    </message>
    <message>
        <source>Distance: &apos;%1&apos; is not a positive number.</source>
        <translation>Abstand: &apos;%1&apos; ist keine positive Zahl.</translation>
    </message>
    <message>
        <source># seed points must lie between %1 and %2.</source>
        <translation>Die Anzahl der Startpunkte muss zwischen %1 und %2 liegen.</translation>
    </message>
    <message>
        <source>Distance [%1]</source>
        <translation>Abstand [%1]</translation>
    </message>
</context>
<context>
    <name>TDischargePage</name>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Konstant</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variabel</translation>
    </message>
    <message>
        <source>When creating new analyses, treat as</source>
        <translation>Neue Auswertungen behandeln als</translation>
    </message>
    <message>
        <source>Step Test</source>
        <translation>Stufenpumpversuch</translation>
    </message>
    <message>
        <source>Constant Rate Test</source>
        <translation>Pumpversuch mit konstanter Förderrate</translation>
    </message>
    <message>
        <source>Can be changed later under Model Assumptions</source>
        <translation>Kann später unter Modellannahmen geändert werden</translation>
    </message>
    <message>
        <source>Pumping wells</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Time - Discharge</source>
        <translation>Zeit - Förderrate</translation>
    </message>
    <message>
        <source>Discharge - Water Level</source>
        <translation>Förderrate - Wasserstand</translation>
    </message>
    <message>
        <source>Time - Water Level (TOC)</source>
        <translation>Zeit - Wasserstand (ROK)</translation>
    </message>
    <message>
        <source>Time - Drawdown</source>
        <translation>Zeit - Absenkung</translation>
    </message>
    <message>
        <source>Time - Water Level (AMSL)</source>
        <translation>Zeit - Wasserstand (ü. NN)</translation>
    </message>
    <message>
        <source>Time - Water Level (Bench)</source>
        <translation>Zeit - Wasserstand (Festpunkt)</translation>
    </message>
    <message>
        <source>Extrapolate...</source>
        <translation>Extrapolieren...</translation>
    </message>
    <message>
        <source>Extrapolate from time-water level data</source>
        <translation>Aus Zeit-Wasserstands-Daten extrapolieren</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Static Water Elev [%s]</source>
        <translation>Ruhewasserspiegelhöhe [%s]</translation>
    </message>
    <message>
        <source>Static WL [%s]</source>
        <translation>Ruhewasserstand [%s]</translation>
    </message>
    <message>
        <source>required</source>
        <translation>erforderlich</translation>
    </message>
    <message>
        <source>Constant Rate Test (average = N/A %s)</source>
        <translation>Pumpversuch mit konstanter Förderrate (Mittelwert = k. A. %s)</translation>
    </message>
    <message>
        <source>Constant Rate Test (average = %.5g %s)</source>
        <translation>Pumpversuch mit konstanter Förderrate (Mittelwert = %.5g %s)</translation>
    </message>
    <message>
        <source>the discharge – water level pairs</source>
        <translation>der Paare aus Förderrate und Wasserstand</translation>
    </message>
    <message>
        <source>discharge rate</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>water level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>the discharge rates</source>
        <translation>der Förderraten</translation>
    </message>
    <message>
        <source>Row %1 of %2 has a %3 but no %4. A constant rate greys the grid: clear the incomplete rows and take the constant rate?</source>
        <translation>Zeile %1 %2: %3 ist eingegeben, %4 fehlt. Bei konstanter Förderrate ist die Tabelle gesperrt: unvollständige Zeilen leeren und die konstante Förderrate übernehmen?</translation>
    </message>
    <message>
        <source>time</source>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>TDlgAnalysisComment</name>
    <message>
        <source>Analysis - Comments</source>
        <translation>Auswertung - Kommentare</translation>
    </message>
    <message>
        <source>Enter comments for the analysis</source>
        <translation>Kommentare zur Auswertung eingeben</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schriftart...</translation>
    </message>
</context>
<context>
    <name>TDlgAnalysisReportLayout</name>
    <message>
        <source>Analysis report settings</source>
        <translation>Einstellungen des Auswertungsberichts</translation>
    </message>
    <message>
        <source>Customize analysis report layout</source>
        <translation>Layout des Auswertungsberichts anpassen</translation>
    </message>
    <message>
        <source>Print radius as radial distance for pumping well</source>
        <translation>Radius als Abstand beim Förderbrunnen drucken</translation>
    </message>
    <message>
        <source>Hide storativity for pumping well</source>
        <translation>Speicherkoeffizient beim Förderbrunnen ausblenden</translation>
    </message>
</context>
<context>
    <name>TDlgAnalysisTimeRange</name>
    <message>
        <source>Analysis Time Limit</source>
        <translation>Zeitbereich der Auswertung</translation>
    </message>
    <message>
        <source>Time Limit - Data to Include</source>
        <translation>Zeitbereich - einzubeziehende Daten</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nach</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>Zwischen</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>Time Limit - Data to Include [%1]</source>
        <translation>Zeitbereich - einzubeziehende Daten [%1]</translation>
    </message>
</context>
<context>
    <name>TDlgAtm</name>
    <message>
        <source>Barometric Data</source>
        <translation>Luftdruckdaten</translation>
    </message>
    <message>
        <source>&lt;b&gt;Calculation of the barometric efficiency&lt;/b&gt;&lt;br&gt;Please enter the barometric data. Changes of the atmospheric pressure during a pumping test cause changes of the water level in a well. For each water-level measurement an atmospheric pressure is interpolated from these data.</source>
        <translation>&lt;b&gt;Berechnung der barometrischen Effizienz&lt;/b&gt;&lt;br&gt;Bitte geben Sie die Luftdruckdaten ein. Änderungen des Luftdrucks während eines Pumpversuchs verursachen Änderungen des Wasserstands in einem Brunnen. Für jede Wasserstandsmessung wird aus diesen Daten ein Luftdruck interpoliert.</translation>
    </message>
    <message>
        <source>Measured at</source>
        <translation>Gemessen an</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Atmospheric Pressure</source>
        <translation>Luftdruck</translation>
    </message>
    <message>
        <source>&lt;A href=&quot;refresh&quot;&gt;Click here&lt;/A&gt; to refresh the graph.</source>
        <translation>&lt;A href=&quot;refresh&quot;&gt;Hier klicken&lt;/A&gt;, um die Grafik zu aktualisieren.</translation>
    </message>
</context>
<context>
    <name>TDlgBE</name>
    <message>
        <source>&lt;br&gt;&lt;A href=&quot;opendata&quot;&gt;Click here&lt;/A&gt; to import the data from a file.</source>
        <translation>&lt;br&gt;&lt;A href=&quot;opendata&quot;&gt;Klicken Sie hier&lt;/A&gt;, um die Daten aus einer Datei zu importieren.</translation>
    </message>
    <message>
        <source>Calculate Barometric Efficiency (BE)</source>
        <translation>Barometrische Effizienz (BE) berechnen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Calculation of the barometric efficiency&lt;/b&gt;&lt;br&gt;Changes of the atmospheric pressure during a pumping test may affect the recorded water levels. The barometric efficiency (BE) is the ratio of the change in water level in a well to the corresponding change in atmospheric pressure, both as heads of water; it typically lies between 0.20 and 0.75.</source>
        <translation>&lt;b&gt;Berechnung der barometrischen Effizienz&lt;/b&gt;&lt;br&gt;Änderungen des Luftdrucks während eines Pumpversuchs können die gemessenen Wasserstände beeinflussen. Die barometrische Effizienz (BE) ist das Verhältnis der Wasserstandsänderung in einem Brunnen zur zugehörigen Luftdruckänderung, beide als Wassersäule; sie liegt meist zwischen 0,20 und 0,75.</translation>
    </message>
    <message>
        <source>Atmospheric Pressure</source>
        <translation>Luftdruck</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;&lt;A href=&quot;refresh&quot;&gt;Click here&lt;/A&gt; to refresh the graph and update the results.</source>
        <translation>&lt;br&gt;&lt;br&gt;&lt;A href=&quot;refresh&quot;&gt;Hier klicken&lt;/A&gt;, um die Grafik und die Ergebnisse zu aktualisieren.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Barometric Efficiency: -&lt;/b&gt;&lt;br&gt;At least two points with different atmospheric pressures are needed.</source>
        <translation>&lt;b&gt;Barometrische Effizienz: -&lt;/b&gt;&lt;br&gt;Es werden mindestens zwei Punkte mit verschiedenem Luftdruck benötigt.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Barometric Efficiency: %f&lt;/b&gt;</source>
        <translation>&lt;b&gt;Barometrische Effizienz: %f&lt;/b&gt;</translation>
    </message>
    <message>
        <source>All supported files (*.txt *.asc *.csv *.xls *.xlsx *.TXT *.ASC *.CSV *.XLS *.XLSX);;Text File (*.txt *.asc *.csv *.TXT *.ASC *.CSV);;Spreadsheet File (*.xls *.xlsx *.XLS *.XLSX)</source>
        <translation>Alle unterstützten Dateien (*.txt *.asc *.csv *.xls *.xlsx *.TXT *.ASC *.CSV *.XLS *.XLSX);;Textdatei (*.txt *.asc *.csv *.TXT *.ASC *.CSV);;Tabellendatei (*.xls *.xlsx *.XLS *.XLSX)</translation>
    </message>
    <message>
        <source>The file format of %s is not supported.</source>
        <translation>Das Dateiformat von %s wird nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>TDlgCalculateSy</name>
    <message>
        <source>Specific Yield and Effective Casing Radius</source>
        <translation>Spezifische Ergiebigkeit und effektiver Verrohrungsradius</translation>
    </message>
    <message>
        <source>Estimate Specific Yield from Slug Test Data (Binkhorst &amp; Robbins, 1998)</source>
        <translation>Spezifische Ergiebigkeit aus Slug-Test-Daten schätzen (Binkhorst &amp; Robbins, 1998)</translation>
    </message>
    <message>
        <source>Slug volume</source>
        <translation>Slug-Volumen</translation>
    </message>
    <message>
        <source>Fit line between the range lines</source>
        <translation>Ausgleichsgerade zwischen den Bereichslinien</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Theoretical initial head change:</source>
        <translation>Theoretische anfängliche Spiegeländerung:</translation>
    </message>
    <message>
        <source>Desaturated sand pack:</source>
        <translation>Entwässerte Filterkiesschüttung:</translation>
    </message>
    <message>
        <source>Specific yield of the sand pack:</source>
        <translation>Spezifische Ergiebigkeit der Filterkiesschüttung:</translation>
    </message>
    <message>
        <source>Effective casing radius:</source>
        <translation>Effektiver Verrohrungsradius:</translation>
    </message>
    <message>
        <source>For this analysis</source>
        <translation>Für diese Auswertung</translation>
    </message>
    <message>
        <source>Apply time range</source>
        <translation>Zeitbereich anwenden</translation>
    </message>
    <message>
        <source>Use effective casing radius as</source>
        <translation>Effektiven Verrohrungsradius verwenden als</translation>
    </message>
    <message>
        <source>Use borehole radius as intake radius</source>
        <translation>Bohrlochradius als Zustromradius verwenden</translation>
    </message>
    <message>
        <source>Show effective radius and SY in report</source>
        <translation>Effektiven Radius und SY im Bericht zeigen</translation>
    </message>
    <message>
        <source>Change in WL [%1]</source>
        <translation>Änderung des Wasserstands [%1]</translation>
    </message>
    <message>
        <source>Time [%1]</source>
        <translation>Zeit [%1]</translation>
    </message>
    <message>
        <source>Slug volume [%1]</source>
        <translation>Slug-Volumen [%1]</translation>
    </message>
</context>
<context>
    <name>TDlgContourLines</name>
    <message>
        <source>Contour lines</source>
        <translation>Isolinien</translation>
    </message>
    <message>
        <source>A step-test analysis (%1) relates drawdown to discharge at the pumped well: it gives no drawdown over the map.</source>
        <translation>Eine Auswertung des Stufenpumpversuchs (%1) setzt Absenkung und Förderrate am Förderbrunnen in Beziehung: Sie ergibt keine Absenkung in der Karte.</translation>
    </message>
    <message>
        <source>A time-drawdown plot has no method and no fitted parameters: it gives no drawdown over the map.</source>
        <translation>Ein Zeit-Absenkungs-Diagramm hat keine Methode und keine angepassten Parameter: Es ergibt keine Absenkung in der Karte.</translation>
    </message>
    <message>
        <source>The straight line %1 gives a transmissivity but no storage coefficient: it gives no drawdown over the map.</source>
        <translation>Die Gerade %1 ergibt eine Transmissivität, aber keinen Speicherkoeffizienten: Sie ergibt keine Absenkung in der Karte.</translation>
    </message>
    <message>
        <source>The method %1 describes the drawdown in the pumped well only: it gives no drawdown away from the pumped well, so the map has none to show.</source>
        <translation>Die Methode %1 beschreibt nur die Absenkung im Förderbrunnen selbst: Sie ergibt abseits des Förderbrunnens keine Absenkung, die Karte hat also keine zu zeigen.</translation>
    </message>
    <message>
        <source>The analysis has no data sets: it gives no drawdown over the map.</source>
        <translation>Die Auswertung hat keine Datensätze: Sie ergibt keine Absenkung in der Karte.</translation>
    </message>
    <message>
        <source>Choose the analysis and the well whose drawdown the map shows.</source>
        <translation>Wählen Sie die Auswertung und den Brunnen, deren Absenkung die Karte zeigen soll.</translation>
    </message>
    <message>
        <source>Calculate Contour Lines (Drawdown) of</source>
        <translation>Isolinien (Absenkung) berechnen für</translation>
    </message>
    <message>
        <source>Pumping Test</source>
        <translation>Pumpversuch</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>at Well</source>
        <translation>am Brunnen</translation>
    </message>
    <message>
        <source>Grid Density</source>
        <translation>Rasterdichte</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Method: %1</source>
        <translation>Methode: %1</translation>
    </message>
    <message>
        <source>Aquifer Parameter: %1</source>
        <translation>Aquiferparameter: %1</translation>
    </message>
    <message>
        <source>Time Duration: &apos;%1&apos; is not a number.</source>
        <translation>Zeitdauer: &apos;%1&apos; ist keine Zahl.</translation>
    </message>
    <message>
        <source>%1 must lie between %2 and %3.</source>
        <translation>%1 muss zwischen %2 und %3 liegen.</translation>
    </message>
    <message>
        <source>Time Duration [%1]</source>
        <translation>Zeitdauer [%1]</translation>
    </message>
    <message>
        <source>Time Duration</source>
        <translation>Zeitdauer</translation>
    </message>
</context>
<context>
    <name>TDlgDataCorrection</name>
    <message>
        <source>%1: %2 is not a whole number.</source>
        <translation>%1: %2 ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>Data correction</source>
        <translation>Datenkorrektur</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type of formula</source>
        <translation>Art der Formel</translation>
    </message>
    <message>
        <source>Simple Delta S</source>
        <translation>Einfaches Delta S</translation>
    </message>
    <message>
        <source>Linear time dependent</source>
        <translation>Linear zeitabhängig</translation>
    </message>
    <message>
        <source>Logarithmic time dependent</source>
        <translation>Logarithmisch zeitabhängig</translation>
    </message>
    <message>
        <source>Periodic time dependent</source>
        <translation>Periodisch zeitabhängig</translation>
    </message>
    <message>
        <source>Formula used</source>
        <translation>Verwendete Formel</translation>
    </message>
    <message>
        <source>Coefficients</source>
        <translation>Koeffizienten</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>Selected Well Only</source>
        <translation>Nur ausgewählten Brunnen</translation>
    </message>
    <message>
        <source>All Wells</source>
        <translation>Alle Brunnen</translation>
    </message>
    <message>
        <source>%s is not a valid number.</source>
        <translation>%s ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>A [%s]</source>
        <translation>A [%s]</translation>
    </message>
    <message>
        <source>C [1/%s]</source>
        <translation>C [1/%s]</translation>
    </message>
    <message>
        <source>A [%s/%s]</source>
        <translation>A [%s/%s]</translation>
    </message>
    <message>
        <source>The result of the formula is always 0. Please check the coefficients.</source>
        <translation>Das Ergebnis der Formel ist immer 0. Bitte die Koeffizienten prüfen.</translation>
    </message>
    <message>
        <source>The value %f must be greater than 0.</source>
        <translation>Der Wert %f muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Please enter a number for %s.</source>
        <translation>Bitte geben Sie eine Zahl für %s ein.</translation>
    </message>
    <message>
        <source>Max. number of data points per decade</source>
        <translation>Max. Anzahl der Datenpunkte je Dekade</translation>
    </message>
</context>
<context>
    <name>TDlgDisplayMask</name>
    <message>
        <source>Edit value format</source>
        <translation>Zahlenformat bearbeiten</translation>
    </message>
    <message>
        <source>Value format</source>
        <translation>Werteformat</translation>
    </message>
    <message>
        <source>Build a format:</source>
        <translation>Format erstellen:</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Nachkommastellen</translation>
    </message>
    <message>
        <source>Scientific</source>
        <translation>Wissenschaftlich</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numerisch</translation>
    </message>
</context>
<context>
    <name>TDlgEditText</name>
    <message>
        <source>Enter Text</source>
        <translation>Text eingeben</translation>
    </message>
</context>
<context>
    <name>TDlgExcludeData</name>
    <message>
        <source>The end lies before the start.</source>
        <translation>Das Ende liegt vor dem Anfang.</translation>
    </message>
    <message>
        <source>Exclude data points from the Automatic Fit</source>
        <translation>Datenpunkte von der automatischen Anpassung ausschließen</translation>
    </message>
    <message>
        <source>Time range to exclude</source>
        <translation>Auszuschließender Zeitbereich</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Time Range - %1</source>
        <translation>Zeitbereich - %1</translation>
    </message>
    <message>
        <source>Start [%1]</source>
        <translation>Beginn [%1]</translation>
    </message>
    <message>
        <source>End [%1]</source>
        <translation>Ende [%1]</translation>
    </message>
</context>
<context>
    <name>TDlgFilter</name>
    <message>
        <source>Data Filtering Options</source>
        <translation>Optionen der Datenfilterung</translation>
    </message>
    <message>
        <source>Filter time - water level data</source>
        <translation>Zeit-Wasserstands-Daten filtern</translation>
    </message>
    <message>
        <source>A filter is used to reduce the number of data points</source>
        <translation>Ein Filter verringert die Anzahl der Datenpunkte</translation>
    </message>
    <message>
        <source>Time difference (linear)</source>
        <translation>Zeitabstand (linear)</translation>
    </message>
    <message>
        <source>Time difference (logarithmic)</source>
        <translation>Zeitabstand (logarithmisch)</translation>
    </message>
    <message>
        <source>Max. number of data points per decade</source>
        <translation>Max. Anzahl der Datenpunkte je Dekade</translation>
    </message>
    <message>
        <source>Change in drawdown</source>
        <translation>Änderung der Absenkung</translation>
    </message>
    <message>
        <source>Change in corrected drawdown</source>
        <translation>Änderung der korrigierten Absenkung</translation>
    </message>
    <message>
        <source>Retain observations when discharge rate changes</source>
        <translation>Messwerte bei Änderung der Förderrate beibehalten</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
</context>
<context>
    <name>TDlgFont</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>Schrifts&amp;til:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Stri&amp;ke-out</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>AaBbYyZz</source>
        <translation>AaBbYyZz</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>Fett Kursiv</translation>
    </message>
    <message>
        <source>Choose a font from the list.</source>
        <translation>Wählen Sie eine Schriftart aus der Liste.</translation>
    </message>
    <message>
        <source>Size: enter a whole number of points from %1 to %2.</source>
        <translation>Größe: Geben Sie eine ganze Zahl von Punkten zwischen %1 und %2 ein.</translation>
    </message>
</context>
<context>
    <name>TDlgImportWells</name>
    <message>
        <source>Import Wells</source>
        <translation>Brunnen importieren</translation>
    </message>
    <message>
        <source>&amp;First row contains headers</source>
        <translation>&amp;Erste Zeile enthält Überschriften</translation>
    </message>
    <message>
        <source>Field mapping</source>
        <translation>Feldzuordnung</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
        <source>Select &amp;none</source>
        <translation>&amp;Keine auswählen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import wells from %1</source>
        <translation>Brunnen aus %1 importieren</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The project already has wells with these names: %1.

Skip these rows? &quot;No&quot; imports them as further wells with the same names.</source>
        <translation>Das Projekt hat bereits Brunnen mit diesen Namen: %1.

Diese Zeilen überspringen? &quot;Nein&quot; importiert sie als weitere Brunnen mit denselben Namen.</translation>
    </message>
</context>
<context>
    <name>TDlgMLParams</name>
    <message>
        <source>Settings - Multilayer solution </source>
        <translation>Einstellungen - Mehrschichtlösung </translation>
    </message>
    <message>
        <source>Setup the multilayer aquifer system</source>
        <translation>Mehrschichtiges Grundwassersystem einrichten</translation>
    </message>
    <message>
        <source>First specify the number of  aquifers. Click a layer in the first column to change its kind: aquiclude, aquitard with or without storage, aquifer or pumped aquifer. In the last column select the wells screened in the aquifer.</source>
        <translation>Geben Sie zuerst die Anzahl der Grundwasserleiter an. Klicken Sie eine Schicht in der ersten Spalte an, um ihre Art zu ändern: Grundwassernichtleiter, Geringleiter mit oder ohne Speicherung, Grundwasserleiter oder bepumpter Grundwasserleiter. Wählen Sie in der letzten Spalte die im Grundwasserleiter verfilterten Brunnen.</translation>
    </message>
    <message>
        <source>Number of Aquifers</source>
        <translation>Anzahl der Grundwasserleiter</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
</context>
<context>
    <name>TDlgMapAppear</name>
    <message>
        <source>%1: %2 gives more contour levels between %3 and %4 than the map draws (%5); the distance must be at least %6.</source>
        <translation>%1: %2 ergibt zwischen %3 und %4 mehr Isolinien, als die Karte zeichnet (%5); der Abstand muss mindestens %6 betragen.</translation>
    </message>
    <message>
        <source>Color shading, Minimum</source>
        <translation>Farbschattierung, Minimum</translation>
    </message>
    <message>
        <source>Color shading, Maximum</source>
        <translation>Farbschattierung, Maximum</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Map Appearance</source>
        <translation>Kartendarstellung</translation>
    </message>
    <message>
        <source>Contour lines</source>
        <translation>Isolinien</translation>
    </message>
    <message>
        <source>Show contour lines</source>
        <translation>Isolinien anzeigen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Hide background</source>
        <translation>Hintergrund ausblenden</translation>
    </message>
    <message>
        <source>Minimum distance between labels on a single line</source>
        <translation>Mindestabstand zwischen Beschriftungen auf einer Linie</translation>
    </message>
    <message>
        <source>use 0 for fixed digit, # for optional digit, Dot as decimal seperator</source>
        <translation>0 für feste Stelle, # für optionale Stelle, Punkt als Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schriftart...</translation>
    </message>
    <message>
        <source>Min. distance [mm]</source>
        <translation>Min. Abstand [mm]</translation>
    </message>
    <message>
        <source>Value format</source>
        <translation>Werteformat</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Color Shading</source>
        <translation>Farbschattierung</translation>
    </message>
    <message>
        <source>Show color shading</source>
        <translation>Farbschattierung anzeigen</translation>
    </message>
    <message>
        <source>Transparency (%)</source>
        <translation>Transparenz (%)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Intervals [%1]</source>
        <translation>Intervalle [%1]</translation>
    </message>
</context>
<context>
    <name>TDlgNoFit</name>
    <message>
        <source>%1: &quot;%2&quot; is not a valid number.</source>
        <translation>%1: „%2“ ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>Data fit</source>
        <translation>Datenanpassung</translation>
    </message>
    <message>
        <source>Change the start parameters</source>
        <translation>Startparameter ändern</translation>
    </message>
    <message>
        <source>Lock one or more parameters</source>
        <translation>Einen oder mehrere Parameter sperren</translation>
    </message>
    <message>
        <source>Increase the number of iterations</source>
        <translation>Anzahl der Iterationen erhöhen</translation>
    </message>
    <message>
        <source>New number of iterations</source>
        <translation>Neue Anzahl Iterationen</translation>
    </message>
    <message>
        <source>Increase the tolerance</source>
        <translation>Toleranz erhöhen</translation>
    </message>
    <message>
        <source>New tolerance</source>
        <translation>Neue Toleranz</translation>
    </message>
    <message>
        <source>Inappropriate Solution Method</source>
        <translation>Ungeeignete Lösungsmethode</translation>
    </message>
    <message>
        <source>Please verify that your data set meets the assumptions of the selected solution method. Check the curve characteristics in the Diagnostic Graph, and if  necessary, select a different solution and fit again.</source>
        <translation>Bitte prüfen Sie, ob Ihr Datensatz die Annahmen der gewählten Lösungsmethode erfüllt. Prüfen Sie den Kurvenverlauf im Diagnosediagramm und wählen Sie nötigenfalls eine andere Lösung und passen Sie erneut an.</translation>
    </message>
    <message>
        <source>Show this window if fit is not successful</source>
        <translation>Dieses Fenster zeigen, wenn die Anpassung nicht gelingt</translation>
    </message>
    <message>
        <source>Fit again</source>
        <translation>Erneut anpassen</translation>
    </message>
    <message>
        <source>The current maximum number of iterations is %1.</source>
        <translation>Die maximale Anzahl Iterationen ist zurzeit %1.</translation>
    </message>
    <message>
        <source>The current tolerance is </source>
        <translation>Die Toleranz ist zurzeit </translation>
    </message>
    <message>
        <source>The automatic fit for &lt;B&gt;%1&lt;/B&gt; was&lt;B&gt; not successful&lt;/B&gt;. This can have differrent reasons.&lt;BR&gt;&lt;BR&gt;Try one or more of the following options:</source>
        <translation>Die automatische Anpassung für &lt;B&gt;%1&lt;/B&gt; war&lt;B&gt; nicht erfolgreich&lt;/B&gt;. Das kann verschiedene Gründe haben.&lt;BR&gt;&lt;BR&gt;Versuchen Sie eine oder mehrere der folgenden Möglichkeiten:</translation>
    </message>
    <message>
        <source>Start value of &lt;b&gt;%1&lt;/b&gt; is </source>
        <translation>Der Startwert von &lt;b&gt;%1&lt;/b&gt; ist </translation>
    </message>
    <message>
        <source>Change value</source>
        <translation>Wert ändern</translation>
    </message>
    <message>
        <source> is locked. </source>
        <translation> ist gesperrt. </translation>
    </message>
    <message>
        <source>Unlock it now</source>
        <translation>Jetzt entsperren</translation>
    </message>
    <message>
        <source> is unlocked. </source>
        <translation> ist nicht gesperrt. </translation>
    </message>
    <message>
        <source>Lock it now</source>
        <translation>Jetzt sperren</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Neuer Wert</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a whole number greater than 0.</source>
        <translation>%1: „%2“ ist keine ganze Zahl größer als 0.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number greater than 0.</source>
        <translation>%1: „%2“ ist keine Zahl größer als 0.</translation>
    </message>
</context>
<context>
    <name>TDlgOptions</name>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Constants</source>
        <translation>Konstanten</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>User fields</source>
        <translation>Benutzerfelder</translation>
    </message>
    <message>
        <source>Surfer Script</source>
        <translation>Surfer-Skript</translation>
    </message>
    <message>
        <source>Tile Server</source>
        <translation>Kachelserver</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>DownTriangle</source>
        <translation>Dreieck unten</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>Diagonal Cross</source>
        <translation>Diagonalkreuz</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Page Margins [mm]</source>
        <translation>Seitenränder [mm]</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Draw frame</source>
        <translation>Rahmen zeichnen</translation>
    </message>
    <message>
        <source>Display title block in reports</source>
        <translation>Schriftfeld in Berichten anzeigen</translation>
    </message>
    <message>
        <source>Company Info</source>
        <translation>Firmenangaben</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schriftart...</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Graphic file</source>
        <translation>Grafikdatei</translation>
    </message>
    <message>
        <source>PDF support</source>
        <translation>PDF-Ausgabe</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>PDF printer driver</source>
        <translation>PDF-Druckertreiber</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Erweitert...</translation>
    </message>
    <message>
        <source>Wells...</source>
        <translation>Brunnen...</translation>
    </message>
    <message>
        <source>Trend Analysis...</source>
        <translation>Trendanalyse...</translation>
    </message>
    <message>
        <source>Barometric Effects Report...</source>
        <translation>Bericht barometrische Effekte...</translation>
    </message>
    <message>
        <source>Analyses Report...</source>
        <translation>Auswertungsbericht...</translation>
    </message>
    <message>
        <source>Analysis...</source>
        <translation>Auswertung...</translation>
    </message>
    <message>
        <source>File Location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>Full Screen on start up</source>
        <translation>Beim Start im Vollbild</translation>
    </message>
    <message>
        <source>Create Backup files (*.BAK)</source>
        <translation>Sicherungsdateien anlegen (*.BAK)</translation>
    </message>
    <message>
        <source>Auto Save every</source>
        <translation>Automatisch speichern alle</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Local Backup</source>
        <translation>Lokale Sicherung</translation>
    </message>
    <message>
        <source>Show backup location</source>
        <translation>Sicherungsort anzeigen</translation>
    </message>
    <message>
        <source>Max. file number</source>
        <translation>Max. Dateianzahl</translation>
    </message>
    <message>
        <source>Display Notifications</source>
        <translation>Hinweise anzeigen</translation>
    </message>
    <message>
        <source>Add unit text to axis label</source>
        <translation>Einheit an Achsenbeschriftung anhängen</translation>
    </message>
    <message>
        <source>Load Dimensionless View when creating new analysis</source>
        <translation>Dimensionslose Ansicht beim Anlegen einer Auswertung laden</translation>
    </message>
    <message>
        <source>Load display settings on switiching to</source>
        <translation>Darstellung laden beim Wechsel zu</translation>
    </message>
    <message>
        <source>dimensionless view</source>
        <translation>dimensionsloser Ansicht</translation>
    </message>
    <message>
        <source>recovery analysis</source>
        <translation>Wiederanstiegsauswertung</translation>
    </message>
    <message>
        <source>dimensionless view C-B-P Slug Test</source>
        <translation>dimensionsloser Ansicht C-B-P-Slugtest</translation>
    </message>
    <message>
        <source>Use NEUMAN table interpolation (much faster, slightly less accurate)</source>
        <translation>NEUMAN-Tabelleninterpolation verwenden (viel schneller, etwas ungenauer)</translation>
    </message>
    <message>
        <source>Default method for unconfined, anisotropic aquifer</source>
        <translation>Standardmethode für ungespannten, anisotropen Aquifer</translation>
    </message>
    <message>
        <source>Default Units</source>
        <translation>Standardeinheiten</translation>
    </message>
    <message>
        <source>Site plan</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Transmissivity</source>
        <translation>Transmissivität</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Show options dialog if fit failed</source>
        <translation>Optionsdialog zeigen, wenn die Anpassung fehlschlägt</translation>
    </message>
    <message>
        <source>Density of Water [kg/m³]</source>
        <translation>Dichte des Wassers [kg/m³]</translation>
    </message>
    <message>
        <source>Gravitational Acceleration [m/s²]</source>
        <translation>Erdbeschleunigung [m/s²]</translation>
    </message>
    <message>
        <source>Confidence interval for t-Test [%]</source>
        <translation>Konfidenzintervall für den t-Test [%]</translation>
    </message>
    <message>
        <source>Maximum Number of Iterations</source>
        <translation>Maximale Anzahl Iterationen</translation>
    </message>
    <message>
        <source>Tolerance (Default=1E-8)</source>
        <translation>Toleranz (Standard=1E-8)</translation>
    </message>
    <message>
        <source>Parameter Factor</source>
        <translation>Parameterfaktor</translation>
    </message>
    <message>
        <source>Multiply/divide by</source>
        <translation>Multiplizieren/dividieren mit</translation>
    </message>
    <message>
        <source>Distance-Drawdown, nearest point</source>
        <translation>Abstand-Absenkung, nächster Punkt</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Logarithmisch</translation>
    </message>
    <message>
        <source>Validity line u (Range 0.01-0.1)</source>
        <translation>Gültigkeitslinie u (Bereich 0,01-0,1)</translation>
    </message>
    <message>
        <source>Colors for Wells Table</source>
        <translation>Farben der Brunnentabelle</translation>
    </message>
    <message>
        <source>Pumping Wells</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Observation Wells + Piezometer</source>
        <translation>Beobachtungsbrunnen + Piezometer</translation>
    </message>
    <message>
        <source>Marker Symbols</source>
        <translation>Markersymbole</translation>
    </message>
    <message>
        <source>Well #</source>
        <translation>Brunnen Nr.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Type curves use same color as markers</source>
        <translation>Typkurven in der Farbe der Marker</translation>
    </message>
    <message>
        <source>Draw marker symbols behind type curve</source>
        <translation>Markersymbole hinter der Typkurve zeichnen</translation>
    </message>
    <message>
        <source>Drop zone for Logger files</source>
        <translation>Ablagefläche für Loggerdateien</translation>
    </message>
    <message>
        <source>Display Drop zone</source>
        <translation>Ablagefläche anzeigen</translation>
    </message>
    <message>
        <source>Use Test date/time as import starting point</source>
        <translation>Datum/Zeit des Versuchs als Importbeginn verwenden</translation>
    </message>
    <message>
        <source>Pumping/Slug Test</source>
        <translation>Pump-/Slugtest</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>Use default position</source>
        <translation>Standardposition verwenden</translation>
    </message>
    <message>
        <source>Tile server settings</source>
        <translation>Einstellungen des Kachelservers</translation>
    </message>
    <message>
        <source>Upscale tiles</source>
        <translation>Kacheln hochskalieren</translation>
    </message>
    <message>
        <source>URL (include protocol)</source>
        <translation>URL (mit Protokoll)</translation>
    </message>
    <message>
        <source>Field order (x, y, z)</source>
        <translation>Feldreihenfolge (x, y, z)</translation>
    </message>
    <message>
        <source>Tile format</source>
        <translation>Kachelformat</translation>
    </message>
    <message>
        <source>API key (optional)</source>
        <translation>API-Schlüssel (optional)</translation>
    </message>
    <message>
        <source>Copyright annotation</source>
        <translation>Urheberrechtsvermerk</translation>
    </message>
    <message>
        <source>Tile size</source>
        <translation>Kachelgröße</translation>
    </message>
    <message>
        <source>Min Details</source>
        <translation>Min. Details</translation>
    </message>
    <message>
        <source>Max Details</source>
        <translation>Max. Details</translation>
    </message>
    <message>
        <source>Load presets</source>
        <translation>Voreinstellungen laden</translation>
    </message>
    <message>
        <source>Test settings</source>
        <translation>Einstellungen testen</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Use default font</source>
        <translation>Standardschrift verwenden</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Left [mm]</source>
        <translation>Links [mm]</translation>
    </message>
    <message>
        <source>Top [mm]</source>
        <translation>Oben [mm]</translation>
    </message>
    <message>
        <source>Folder %1 does not exist</source>
        <translation>Der Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>Server response time: %1 ms</source>
        <translation>Antwortzeit des Servers: %1 ms</translation>
    </message>
    <message>
        <source>Show Button</source>
        <translation>Schaltfläche anzeigen</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Triangulation with Linear Interpolation</source>
        <translation>Triangulation mit linearer Interpolation</translation>
    </message>
    <message>
        <source>Kriging</source>
        <translation>Kriging</translation>
    </message>
    <message>
        <source>Contour Plot</source>
        <translation>Isoliniendarstellung</translation>
    </message>
    <message>
        <source>3D Wireframe</source>
        <translation>3D-Drahtgitter</translation>
    </message>
    <message>
        <source>3D Surface</source>
        <translation>3D-Oberfläche</translation>
    </message>
    <message>
        <source>Add Timestamp to data and grid file</source>
        <translation>Zeitstempel an Daten- und Rasterdatei anhängen</translation>
    </message>
    <message>
        <source>Fill Contours</source>
        <translation>Isolinien füllen</translation>
    </message>
    <message>
        <source>Axes labels with units</source>
        <translation>Achsenbeschriftung mit Einheiten</translation>
    </message>
    <message>
        <source>Use Custom Script</source>
        <translation>Eigenes Skript verwenden</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>Scripter executable</source>
        <translation>Programm des Skripthosts</translation>
    </message>
    <message>
        <source>Gridding Method</source>
        <translation>Interpolationsverfahren</translation>
    </message>
    <message>
        <source>Map type</source>
        <translation>Kartentyp</translation>
    </message>
    <message>
        <source>Script File name</source>
        <translation>Dateiname des Skripts</translation>
    </message>
</context>
<context>
    <name>TDlgParamRange</name>
    <message>
        <source>Parameter range</source>
        <translation>Parameterbereich</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
</context>
<context>
    <name>TDlgQWL</name>
    <message>
        <source>Step %1, %2</source>
        <translation>Stufe %1, %2</translation>
    </message>
    <message>
        <source>Extrapolate Discharge -  water level data</source>
        <translation>Förderrate-Wasserstand-Daten extrapolieren</translation>
    </message>
    <message>
        <source>&lt;b&gt;Determination of drawdown difference for pumping steps&lt;/b&gt;&lt;br&gt;The drawdown increment of each pumping step is determined a fixed time interval (Δt) after the beginning of the step, as the difference between the observed drawdown and the drawdown extrapolated from the preceding step. The straight lines are fitted to the entered number of data points at the end of each step.</source>
        <translation>&lt;b&gt;Bestimmung der Absenkungsdifferenz der Pumpstufen&lt;/b&gt;&lt;br&gt;Der Absenkungszuwachs jeder Pumpstufe wird ein festes Zeitintervall (Δt) nach Beginn der Stufe bestimmt, als Differenz zwischen beobachteter Absenkung und der aus der vorigen Stufe extrapolierten Absenkung. Die Geraden werden an die eingegebene Anzahl Datenpunkte am Ende jeder Stufe angepasst.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Number of pumping steps</source>
        <translation>Anzahl der Pumpstufen</translation>
    </message>
    <message>
        <source>Display Δs</source>
        <translation>Δs anzeigen</translation>
    </message>
    <message>
        <source>Display Δt</source>
        <translation>Δt anzeigen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Set line width</source>
        <translation>Linienbreite festlegen</translation>
    </message>
    <message>
        <source>Edit the line width of the straight lines</source>
        <translation>Linienbreite der Geraden bearbeiten</translation>
    </message>
    <message>
        <source>Set as column value</source>
        <translation>Als Spaltenwert setzen</translation>
    </message>
    <message>
        <source>sets same values for the column</source>
        <translation>setzt gleiche Werte für die Spalte</translation>
    </message>
    <message>
        <source>Chart setting</source>
        <translation>Diagrammeinstellung</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Time [%1]</source>
        <translation>Zeit [%1]</translation>
    </message>
    <message>
        <source>Drawdown [%1]</source>
        <translation>Absenkung [%1]</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Duration [%1]</source>
        <translation>Dauer [%1]</translation>
    </message>
    <message>
        <source># data points</source>
        <translation>Anzahl Datenpunkte</translation>
    </message>
</context>
<context>
    <name>TDlgSaveSettings</name>
    <message>
        <source>&lt;%s&gt; already exists. Replace it?</source>
        <translation>&lt;%s&gt; ist bereits vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>Please enter a name for the graph settings.</source>
        <translation>Bitte geben Sie einen Namen für die Einstellungen ein.</translation>
    </message>
    <message>
        <source>A name cannot hold &quot;[&quot;, &quot;]&quot; or line breaks.</source>
        <translation>Ein Name darf weder „[“ noch „]“ noch Zeilenumbrüche enthalten.</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Save current wizard settings as:</source>
        <translation>Aktuelle Assistenten-Einstellungen speichern unter:</translation>
    </message>
</context>
<context>
    <name>TDlgSelectMethod</name>
    <message>
        <source>Select method</source>
        <translation>Methode auswählen</translation>
    </message>
    <message>
        <source>Select the Analysis Method</source>
        <translation>Auswertungsmethode auswählen</translation>
    </message>
    <message>
        <source>The program will adjust the model assumptions.</source>
        <translation>Das Programm passt die Modellannahmen an.</translation>
    </message>
</context>
<context>
    <name>TDlgSeriesData</name>
    <message>
        <source>Import data</source>
        <translation>Daten importieren</translation>
    </message>
</context>
<context>
    <name>TDlgTrend</name>
    <message>
        <source>Calculate Trend</source>
        <translation>Trend berechnen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Calculation of the Trend coefficient&lt;/b&gt;&lt;br&gt;After the standard textbook on pumping-test analysis: natural recharge or discharge raises or lowers the head in the aquifer. Hydrographs observed before the test and interpolated over the pumping and recovery periods give this rise or fall, which is used to correct the observed water levels.</source>
        <translation>&lt;b&gt;Berechnung des Trendkoeffizienten&lt;/b&gt;&lt;br&gt;Nach dem Standardlehrbuch der Pumpversuchsauswertung: natürliche Neubildung oder Entlastung hebt oder senkt die Druckhöhe im Aquifer. Vor dem Versuch beobachtete und über Pump- und Wiederanstiegsphase interpolierte Ganglinien ergeben diesen Anstieg oder Abfall, mit dem die beobachteten Wasserstände korrigiert werden.</translation>
    </message>
    <message>
        <source>Observation well</source>
        <translation>Beobachtungsbrunnen</translation>
    </message>
    <message>
        <source>Begin of measurements</source>
        <translation>Beginn der Messungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>Trend is significant</source>
        <translation>Der Trend ist signifikant</translation>
    </message>
    <message>
        <source>Trend is not significant</source>
        <translation>Der Trend ist nicht signifikant</translation>
    </message>
    <message>
        <source>&lt;b&gt;Trend coefficient [%s/%s]: %s&lt;/b&gt;&lt;br&gt;&lt;A href=&quot;tTest&quot;&gt;Result of t-Test:&lt;/A&gt; %s&lt;br&gt;&lt;br&gt;&lt;A href=&quot;refresh&quot;&gt;Click here to refresh the graph and update the results.&lt;/A&gt;</source>
        <translation>&lt;b&gt;Trendkoeffizient [%s/%s]: %s&lt;/b&gt;&lt;br&gt;&lt;A href=&quot;tTest&quot;&gt;Ergebnis des t-Tests:&lt;/A&gt; %s&lt;br&gt;&lt;br&gt;&lt;A href=&quot;refresh&quot;&gt;Hier klicken, um die Grafik und die Ergebnisse zu aktualisieren.&lt;/A&gt;</translation>
    </message>
</context>
<context>
    <name>TDlgTrendReportLayout</name>
    <message>
        <source>Print t-Test results</source>
        <translation>t-Test-Ergebnisse drucken</translation>
    </message>
    <message>
        <source>Print diagram</source>
        <translation>Diagramm drucken</translation>
    </message>
    <message>
        <source>Data columns</source>
        <translation>Datenspalten</translation>
    </message>
</context>
<context>
    <name>TDlgTypeCurveProperties</name>
    <message>
        <source>Type curve properties</source>
        <translation>Eigenschaften der Typkurve</translation>
    </message>
    <message>
        <source>Model function and Curve Appearance</source>
        <translation>Modellfunktion und Kurvendarstellung</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schriftart...</translation>
    </message>
    <message>
        <source>above curve</source>
        <translation>über der Kurve</translation>
    </message>
    <message>
        <source>on curve</source>
        <translation>auf der Kurve</translation>
    </message>
    <message>
        <source>below curve</source>
        <translation>unter der Kurve</translation>
    </message>
    <message>
        <source>solid</source>
        <translation>durchgezogen</translation>
    </message>
    <message>
        <source>dashed</source>
        <translation>gestrichelt</translation>
    </message>
    <message>
        <source>dotted</source>
        <translation>gepunktet</translation>
    </message>
    <message>
        <source>dash-dot</source>
        <translation>Strich-Punkt</translation>
    </message>
    <message>
        <source>dash-dot-dot</source>
        <translation>Strich-Punkt-Punkt</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Horz. Position (tD)</source>
        <translation>Horiz. Position (tD)</translation>
    </message>
    <message>
        <source>Vertical Position</source>
        <translation>Vertikale Position</translation>
    </message>
    <message>
        <source>Set the dimensionless curve parameters:</source>
        <translation>Dimensionslose Kurvenparameter festlegen:</translation>
    </message>
</context>
<context>
    <name>TDlgWellReportLayout</name>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
</context>
<context>
    <name>TDropZoneGroup</name>
    <message>
        <source>drop a logger file on a settings panel to import</source>
        <translation>Loggerdatei zum Importieren auf eine Einstellungsfläche ziehen</translation>
    </message>
</context>
<context>
    <name>TFileConvertDlg</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&lt;b&gt;File Conversion&lt;/b&gt;&lt;br&gt;This file was created with an earlier version of Ravelin. If you save it, it will be automatically converted into a new file format and you cannot open it again with previous versions of Ravelin.&lt;br&gt;&lt;br&gt;Press &lt;b&gt;OK&lt;/b&gt; to save the file in the new file format and override the existing file. Press &lt;b&gt;Cancel&lt;/b&gt; to enter a new file name and keep the existing file.</source>
        <translation>&lt;b&gt;Dateikonvertierung&lt;/b&gt;&lt;br&gt;Diese Datei wurde mit einer früheren Version von Ravelin erstellt. Beim Speichern wird sie automatisch in ein neues Dateiformat umgewandelt und kann mit früheren Versionen von Ravelin nicht mehr geöffnet werden.&lt;br&gt;&lt;br&gt;Drücken Sie &lt;b&gt;OK&lt;/b&gt;, um die Datei im neuen Format zu speichern und die vorhandene Datei zu überschreiben. Drücken Sie &lt;b&gt;Abbrechen&lt;/b&gt;, um einen neuen Dateinamen einzugeben und die vorhandene Datei zu behalten.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>TFileInfolist</name>
    <message>
        <source>No project name specified</source>
        <translation>Kein Projektname angegeben</translation>
    </message>
    <message>
        <source>- project name not specified -</source>
        <translation>- Projektname nicht angegeben -</translation>
    </message>
    <message>
        <source> (modified %1)</source>
        <translation> (geändert %1)</translation>
    </message>
</context>
<context>
    <name>TFitSettingsDlg</name>
    <message>
        <source>Fit settings</source>
        <translation>Anpassungseinstellungen</translation>
    </message>
    <message>
        <source>Maximum number of iterations</source>
        <translation>Maximale Anzahl Iterationen</translation>
    </message>
    <message>
        <source>Error tolerance</source>
        <translation>Fehlertoleranz</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Anpassen</translation>
    </message>
</context>
<context>
    <name>TFitStatsTexts</name>
    <message>
        <source>Observation Well</source>
        <translation>Beobachtungsbrunnen</translation>
    </message>
    <message>
        <source>Calculation Method</source>
        <translation>Berechnungsmethode</translation>
    </message>
    <message>
        <source>Statistics of the Fit</source>
        <translation>Statistik der Anpassung</translation>
    </message>
    <message>
        <source>Mean Δs [m]</source>
        <translation>Mittleres Δs [m]</translation>
    </message>
    <message>
        <source>Sum of squared errors [m²]</source>
        <translation>Summe der Fehlerquadrate [m²]</translation>
    </message>
    <message>
        <source>Variance [m²]</source>
        <translation>Varianz [m²]</translation>
    </message>
    <message>
        <source>Standard Deviation [m]</source>
        <translation>Standardabweichung [m]</translation>
    </message>
    <message>
        <source>Derivation of data points</source>
        <translation>Abweichung der Datenpunkte</translation>
    </message>
</context>
<context>
    <name>TFormAnalysisParams</name>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>View by Wells</source>
        <translation>Nach Brunnen anzeigen</translation>
    </message>
    <message>
        <source>View by Parameter</source>
        <translation>Nach Parametern anzeigen</translation>
    </message>
    <message>
        <source>lock parameter, so it will not be modified on automatic fit</source>
        <translation>Parameter sperren, damit die automatische Anpassung ihn nicht ändert</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Multilayer Solution</source>
        <translation>Mehrschichtlösung</translation>
    </message>
</context>
<context>
    <name>TFormFitData</name>
    <message>
        <source>Fitting...</source>
        <translation>Anpassung läuft...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Iteration %1</source>
        <translation>Iteration %1</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Writing the PDF file...</source>
        <translation>Die PDF-Datei wird geschrieben...</translation>
    </message>
    <message>
        <source>Row %1, %2</source>
        <translation>Zeile %1, %2</translation>
    </message>
    <message>
        <source>No graph settings saved yet: use &quot;%1&quot; first</source>
        <translation>Noch keine Diagrammeinstellungen gespeichert: zuerst „%1“</translation>
    </message>
    <message>
        <source>Derivative...</source>
        <translation>Ableitung...</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Add type curve...</source>
        <translation>Typkurve hinzufügen...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import data...</source>
        <translation>Daten importieren...</translation>
    </message>
    <message>
        <source>Import Data Logger file...</source>
        <translation>Datenlogger-Datei importieren...</translation>
    </message>
    <message>
        <source>Dropzone</source>
        <translation>Ablagezone</translation>
    </message>
    <message>
        <source>Deleting well &lt;%1&gt; will also delete its assigned water level measurements. Continue?</source>
        <translation>Beim Löschen von Brunnen &lt;%1&gt; werden auch die zugeordneten Wasserstandsmessungen gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>Pumping Test</source>
        <translation>Pumpversuch</translation>
    </message>
    <message>
        <source>Lugeon Test Data &amp;&amp; Analysis</source>
        <translation>Lugeon-Test Daten &amp;&amp; Auswertung</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Water levels</source>
        <translation>Wasserstände</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>Site Map</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>The command stopped on an unknown error.</source>
        <translation>Der Befehl wurde wegen eines unbekannten Fehlers abgebrochen.</translation>
    </message>
    <message>
        <source>The language could not be loaded.</source>
        <translation>Die Sprache konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Navigation Panel</source>
        <translation>Navigationsbereich</translation>
    </message>
    <message>
        <source>Analysis Panel</source>
        <translation>Auswertungsbereich</translation>
    </message>
    <message>
        <source>Scatter Diagram</source>
        <translation>Streudiagramm</translation>
    </message>
    <message>
        <source>Analysis Status</source>
        <translation>Auswertungsstatus</translation>
    </message>
    <message>
        <source>Content...</source>
        <translation>Inhalt...</translation>
    </message>
    <message>
        <source>Tutorial...</source>
        <translation>Einführung...</translation>
    </message>
    <message>
        <source>Show Manual (PDF)</source>
        <translation>Handbuch anzeigen (PDF)</translation>
    </message>
    <message>
        <source>Webupdate...</source>
        <translation>Webupdate...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>New|Creates a new project</source>
        <translation>Neu|Legt ein neues Projekt an</translation>
    </message>
    <message>
        <source>Open|Opens an existing project file</source>
        <translation>Öffnen|Öffnet eine vorhandene Projektdatei</translation>
    </message>
    <message>
        <source>Save|Saves the project</source>
        <translation>Speichern|Speichert das Projekt</translation>
    </message>
    <message>
        <source>Save as|Saves the project under a new name</source>
        <translation>Speichern unter|Speichert das Projekt unter einem neuen Namen</translation>
    </message>
    <message>
        <source>Copy|Copies the selection to the clipboard</source>
        <translation>Kopieren|Kopiert die Auswahl in die Zwischenablage</translation>
    </message>
    <message>
        <source>Paste|Inserts the contents of the clipboard</source>
        <translation>Einfügen|Fügt den Inhalt der Zwischenablage ein</translation>
    </message>
    <message>
        <source>Delete|Deletes the selection</source>
        <translation>Löschen|Löscht die Auswahl</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>This page is not available in this version of Ravelin.</source>
        <translation>Diese Seite ist in dieser Version von Ravelin nicht verfügbar.</translation>
    </message>
    <message>
        <source>The help file %1 was not found.</source>
        <translation>Die Hilfedatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Lugeon diagram</source>
        <translation>Lugeon-Diagramm</translation>
    </message>
    <message>
        <source>Flow vs. Pressure diagram</source>
        <translation>Durchfluss-Druck-Diagramm</translation>
    </message>
    <message>
        <source>Pressure diagram</source>
        <translation>Druckdiagramm</translation>
    </message>
    <message>
        <source>Refresh the current view</source>
        <translation>Die aktuelle Ansicht aktualisieren</translation>
    </message>
    <message>
        <source>[Warning] - duplicated water level measurement at the same point of time had been ignored by the program.</source>
        <translation>[Warnung] - doppelte Wasserstandsmessungen zum selben Zeitpunkt wurden vom Programm übergangen.</translation>
    </message>
    <message>
        <source>Delete the Data Correction %s?</source>
        <translation>Die Datenkorrektur %s löschen?</translation>
    </message>
    <message>
        <source>There is no benchmark value for %s. Go to the wells table and enter Benchmark before switching the coordinate system.</source>
        <translation>Für %s ist keine Festpunkthöhe angegeben. Geben Sie in der Brunnentabelle den Festpunkt ein, bevor Sie das Bezugssystem wechseln.</translation>
    </message>
    <message>
        <source>There is no amsl value for %s. Go to the wells table and enter Elevation (amsl) before switching the coordinate system.</source>
        <translation>Für %s ist keine Höhe ü. NN angegeben. Geben Sie in der Brunnentabelle die Höhe (ü. NN) ein, bevor Sie das Bezugssystem wechseln.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>Change in WL [%s]</source>
        <translation>Änderung des Wasserstands [%s]</translation>
    </message>
    <message>
        <source>Corrected drawdown used in analysis</source>
        <translation>In der Auswertung verwendete korrigierte Absenkung</translation>
    </message>
    <message>
        <source>Set %s %s as static water level</source>
        <translation>%s %s als Ruhewasserstand übernehmen</translation>
    </message>
    <message>
        <source>Set %s %s as start time (deletes prior data points)</source>
        <translation>%s %s als Startzeit übernehmen (löscht frühere Datenpunkte)</translation>
    </message>
    <message>
        <source>Analysis Parameters</source>
        <translation>Auswertungsparameter</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>Show Parameter controls</source>
        <translation>Parameterregler anzeigen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Printer Setup...</source>
        <translation>Druckereinrichtung...</translation>
    </message>
    <message>
        <source>Print|Print the current view or the selected reports</source>
        <translation>Drucken|Die aktuelle Ansicht oder die gewählten Berichte drucken</translation>
    </message>
    <message>
        <source>Create PDF file</source>
        <translation>PDF-Datei erstellen</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Printer settings</source>
        <translation>Druckereinstellungen</translation>
    </message>
    <message>
        <source>Import an Excel or Text file</source>
        <translation>Eine Tabellen- oder Textdatei importieren</translation>
    </message>
    <message>
        <source>Import data from a logger file</source>
        <translation>Daten aus einer Loggerdatei importieren</translation>
    </message>
    <message>
        <source>Display on area where a logger file can be dropped for importing</source>
        <translation>Eine Fläche anzeigen, auf die eine Loggerdatei zum Importieren gezogen werden kann</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Create analysis considering well effects</source>
        <translation>Auswertung mit Brunneneffekten anlegen</translation>
    </message>
    <message>
        <source>Create analysis for specific capacity</source>
        <translation>Auswertung der spezifischen Ergiebigkeit anlegen</translation>
    </message>
    <message>
        <source>Well losses</source>
        <translation>Brunnenverluste</translation>
    </message>
    <message>
        <source>Well Efficiency</source>
        <translation>Brunnenwirkungsgrad</translation>
    </message>
    <message>
        <source>Exclude...</source>
        <translation>Ausschließen...</translation>
    </message>
    <message>
        <source>Scatter diagram</source>
        <translation>Streudiagramm</translation>
    </message>
    <message>
        <source>Display Standard Typecurves</source>
        <translation>Standard-Typkurven anzeigen</translation>
    </message>
    <message>
        <source>Apply zoomed view</source>
        <translation>Gezoomte Ansicht übernehmen</translation>
    </message>
    <message>
        <source>Calculate effective radius...</source>
        <translation>Effektiven Radius berechnen...</translation>
    </message>
    <message>
        <source>Dimensionless</source>
        <translation>Dimensionslos</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Apply Graph Settings</source>
        <translation>Diagrammeinstellungen anwenden</translation>
    </message>
    <message>
        <source>Chart template...</source>
        <translation>Diagrammvorlage...</translation>
    </message>
    <message>
        <source>&amp;Analysis</source>
        <translation>&amp;Auswertung</translation>
    </message>
    <message>
        <source>Save current graph settings as </source>
        <translation>Aktuelle Diagrammeinstellungen speichern als </translation>
    </message>
    <message>
        <source>Delete Graph Template</source>
        <translation>Diagrammvorlage löschen</translation>
    </message>
    <message>
        <source>All supported files (*.txt *.asc *.csv *.xls *.xlsx *.TXT *.ASC *.CSV *.XLS *.XLSX);;Text File (*.txt *.asc *.csv *.TXT *.ASC *.CSV);;Excel File (*.xls *.xlsx *.XLS *.XLSX)</source>
        <translation>Alle unterstützten Dateien (*.txt *.asc *.csv *.xls *.xlsx *.TXT *.ASC *.CSV *.XLS *.XLSX);;Textdatei (*.txt *.asc *.csv *.TXT *.ASC *.CSV);;Tabellendatei (*.xls *.xlsx *.XLS *.XLSX)</translation>
    </message>
    <message>
        <source>You dropped multiple files. You can drop a single file only!</source>
        <translation>Sie haben mehrere Dateien abgelegt. Es kann nur eine einzelne Datei abgelegt werden!</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Logger import failed</source>
        <translation>Loggerimport per Ziehen und Ablegen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Start Logger import wizard?</source>
        <translation>Assistenten für den Loggerimport starten?</translation>
    </message>
    <message>
        <source>No data could be imported with the settings of the drop zone.</source>
        <translation>Mit den Einstellungen der Ablagefläche konnten keine Daten importiert werden.</translation>
    </message>
    <message>
        <source>Start Import Wizard</source>
        <translation>Importassistent starten</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>No program to show PDF files could be started. The manual is the file &quot;%1&quot;.</source>
        <translation>Es konnte kein Programm zum Anzeigen von PDF-Dateien gestartet werden. Das Handbuch ist die Datei &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Row %1 of %2 has a %3 but no %4: type the %4 or clear the row.</source>
        <translation>Zeile %1 %2: %3 ist eingegeben, %4 fehlt. Geben Sie den fehlenden Wert ein oder leeren Sie die Zeile.</translation>
    </message>
    <message>
        <source>Pasted lines of %1 that hold only a %2 or only a %3 were not taken: %4 (lines %5 of the paste). Type the missing values or clear the rows.</source>
        <translation>Eingefügte Zeilen %1 mit nur %2 oder nur %3 wurden nicht übernommen: %4 (Zeilen %5 der Einfügung). Geben Sie die fehlenden Werte ein oder leeren Sie die Zeilen.</translation>
    </message>
</context>
<context>
    <name>TFormNavigation</name>
    <message>
        <source>Create a Pumping Test</source>
        <translation>Pumpversuch anlegen</translation>
    </message>
    <message>
        <source>Create a Pumping Test (Prediction)</source>
        <translation>Pumpversuch anlegen (Prognose)</translation>
    </message>
    <message>
        <source>Create a Slug Test</source>
        <translation>Slug-Test anlegen</translation>
    </message>
    <message>
        <source>Create a Lugeon Test</source>
        <translation>Lugeon-Test anlegen</translation>
    </message>
    <message>
        <source>Duplicate Lugeon Test</source>
        <translation>Lugeon-Test duplizieren</translation>
    </message>
    <message>
        <source>Create a New Analysis</source>
        <translation>Neue Auswertung anlegen</translation>
    </message>
    <message>
        <source>Import Wells from file...</source>
        <translation>Brunnen aus Datei importieren...</translation>
    </message>
    <message>
        <source>Define analysis time range...</source>
        <translation>Zeitbereich der Auswertung festlegen...</translation>
    </message>
    <message>
        <source>Add comments...</source>
        <translation>Kommentare hinzufügen...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Technischen Support kontaktieren...</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Test...</source>
        <translation>Versuch...</translation>
    </message>
    <message>
        <source>Analysis...</source>
        <translation>Auswertung...</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Delete Object</source>
        <translation>Objekt löschen</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Versuch</translation>
    </message>
</context>
<context>
    <name>TFormScatterPlot</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Scatter diagram</source>
        <translation>Streudiagramm</translation>
    </message>
    <message>
        <source>s (observed)</source>
        <translation>s (beobachtet)</translation>
    </message>
    <message>
        <source>s (calculated)</source>
        <translation>s (berechnet)</translation>
    </message>
</context>
<context>
    <name>TFormStats</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Es ist kein Drucker installiert.</translation>
    </message>
    <message>
        <source>&lt;p&gt;The table shows the parameters of the data set, the statistics of the differences Δs between observed and calculated drawdowns, and every data point that takes part in the fit. All values are in seconds and metres. The column &quot;s [m]&quot; holds the drawdown after all corrections; a recovery analysis shows the equivalent time.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Save data...&lt;/a&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;a href=&quot;%2&quot;&gt;Print data&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Tabelle zeigt die Parameter des Datensatzes, die Statistik der Differenzen Δs zwischen beobachteten und berechneten Absenkungen und jeden Datenpunkt, der in die Anpassung eingeht. Alle Werte sind in Sekunden und Metern angegeben. Die Spalte &quot;s [m]&quot; enthält die Absenkung nach allen Korrekturen; eine Wiederanstiegsauswertung zeigt die äquivalente Zeit.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;Daten speichern...&lt;/a&gt;&amp;nbsp;&amp;nbsp;&amp;nbsp;&lt;a href=&quot;%2&quot;&gt;Daten drucken&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>MS Excel file (*.XLS *.xls);;Text file (*.TXT *.txt)</source>
        <translation>MS-Excel-Datei (*.XLS *.xls);;Textdatei (*.TXT *.txt)</translation>
    </message>
    <message>
        <source>Save Statistics</source>
        <translation>Statistik speichern</translation>
    </message>
</context>
<context>
    <name>TFrameOKCancel</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFrameOKCancelHelp</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>TFrameParam</name>
    <message>
        <source>Edit range...</source>
        <translation>Bereich...</translation>
    </message>
    <message>
        <source>Value format...</source>
        <translation>Werteformat...</translation>
    </message>
</context>
<context>
    <name>TGWSDialog</name>
    <message>
        <source>Groundwater surface</source>
        <translation>Grundwasseroberfläche</translation>
    </message>
    <message>
        <source>Enter the regional groundwater flow as a plane surface: its flow direction, its gradient and the hydraulic head at a known location. &lt;a href=&quot;Calculate&quot;&gt;Calculate&lt;/a&gt; them from the water levels of three wells.</source>
        <translation>Geben Sie die regionale Grundwasserströmung als ebene Fläche ein: ihre Fließrichtung, ihr Gefälle und die Standrohrspiegelhöhe an einem bekannten Ort. &lt;a href=&quot;Calculate&quot;&gt;Berechnen&lt;/a&gt; Sie sie aus den Wasserständen dreier Brunnen.</translation>
    </message>
    <message>
        <source>0° = North</source>
        <translation>0° = Nord</translation>
    </message>
    <message>
        <source>Direction [°]</source>
        <translation>Richtung [°]</translation>
    </message>
    <message>
        <source>Enter as fraction, eg. 0.001</source>
        <translation>Als Bruchzahl eingeben, z. B. 0.001</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gefälle</translation>
    </message>
    <message>
        <source>Known location</source>
        <translation>Bekannter Ort</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Hydraulic head</source>
        <translation>Standrohrspiegelhöhe</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a number.</source>
        <translation>%1: &apos;%2&apos; ist keine Zahl.</translation>
    </message>
    <message>
        <source>Hydraulic head [%1]</source>
        <translation>Standrohrspiegelhöhe [%1]</translation>
    </message>
</context>
<context>
    <name>TGeoRefDlg</name>
    <message>
        <source>Georeference</source>
        <translation>Georeferenzierung</translation>
    </message>
    <message>
        <source>Upper right corner</source>
        <translation>Obere rechte Ecke</translation>
    </message>
    <message>
        <source>Lower left corner</source>
        <translation>Untere linke Ecke</translation>
    </message>
    <message>
        <source>%1 is not a valid number.</source>
        <translation>%1 ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>The X-value for the right corner must be greater than for the left corner</source>
        <translation>Der X-Wert der rechten Ecke muss größer sein als der der linken Ecke</translation>
    </message>
    <message>
        <source>The Y-value for the upper corner must be greater than for the lower corner</source>
        <translation>Der Y-Wert der oberen Ecke muss größer sein als der der unteren Ecke</translation>
    </message>
</context>
<context>
    <name>TGeoTIFF</name>
    <message>
        <source>Warning: The map image is not perpendicular!</source>
        <translation>Warnung: Das Kartenbild ist nicht rechtwinklig ausgerichtet!</translation>
    </message>
    <message>
        <source>The file is no TIFF image libtiff can read.</source>
        <translation>Die Datei ist kein TIFF-Bild, das libtiff lesen kann.</translation>
    </message>
    <message>
        <source>The TIFF image of %1 × %2 pixels is empty or too large.</source>
        <translation>Das TIFF-Bild mit %1 × %2 Pixeln ist leer oder zu groß.</translation>
    </message>
    <message>
        <source>Not enough memory for the TIFF image.</source>
        <translation>Nicht genug Speicher für das TIFF-Bild.</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Ravelin Help</source>
        <translation>Ravelin-Hilfe</translation>
    </message>
    <message>
        <source>Ravelin Help - %1</source>
        <translation>Ravelin-Hilfe - %1</translation>
    </message>
</context>
<context>
    <name>THemkerSolution</name>
    <message>
        <source>Aquiclude</source>
        <translation>Grundwassernichtleiter</translation>
    </message>
    <message>
        <source>Aquifer</source>
        <translation>Grundwasserleiter</translation>
    </message>
    <message>
        <source>Aquifer (pumped)</source>
        <translation>Grundwasserleiter (bepumpt)</translation>
    </message>
    <message>
        <source>Aquitard w/o storage</source>
        <translation>Geringleiter ohne Speicherung</translation>
    </message>
    <message>
        <source>Aquitard</source>
        <translation>Geringleiter</translation>
    </message>
    <message>
        <source>impervious</source>
        <translation>undurchlässig</translation>
    </message>
    <message>
        <source>bounded top %1</source>
        <translation>oben begrenzt %1</translation>
    </message>
    <message>
        <source>bounded bottom %1</source>
        <translation>unten begrenzt %1</translation>
    </message>
</context>
<context>
    <name>TLayoutWDSummaryReport</name>
    <message>
        <source>Lugeon Tests Summary Report</source>
        <translation>Zusammenfassender Bericht der Lugeon-Tests</translation>
    </message>
    <message>
        <source>Width of column &quot;Test Interval&quot; [mm]</source>
        <translation>Breite der Spalte &quot;Testintervall&quot; [mm]</translation>
    </message>
    <message>
        <source>Width of column &quot;Result&quot; [mm]</source>
        <translation>Breite der Spalte &quot;Ergebnis&quot; [mm]</translation>
    </message>
    <message>
        <source>Row height [mm]</source>
        <translation>Zeilenhöhe [mm]</translation>
    </message>
    <message>
        <source>The remaining space is used by the graphs.</source>
        <translation>Der verbleibende Platz wird von den Diagrammen genutzt.</translation>
    </message>
    <message>
        <source>Check the graphs that should appear:</source>
        <translation>Wählen Sie die anzuzeigenden Diagramme:</translation>
    </message>
    <message>
        <source>Lugeons</source>
        <translation>Lugeon</translation>
    </message>
    <message>
        <source>Flow vs. Pressure</source>
        <translation>Durchfluss über Druck</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Restore factory settings</source>
        <translation>Werkseinstellungen wiederherstellen</translation>
    </message>
</context>
<context>
    <name>TLoggerImport</name>
    <message>
        <source>Data points filtered out: %d</source>
        <translation>Herausgefilterte Datenpunkte: %d</translation>
    </message>
    <message>
        <source>Lines with invalid format: %d</source>
        <translation>Zeilen mit ungültigem Format: %d</translation>
    </message>
    <message>
        <source>Lines left out: %s.</source>
        <translation>Ausgelassene Zeilen: %s.</translation>
    </message>
    <message>
        <source>All supported files (*.txt *.asc *.lev *.mon *.TXT *.ASC *.LEV *.MON);;Text files (*.txt *.asc *.TXT *.ASC);;Solinst Level Logger (*.lev *.LEV);;Diver Datalogger, (*.mon *.MON)</source>
        <translation>Alle unterstützten Dateien (*.txt *.asc *.lev *.mon *.TXT *.ASC *.LEV *.MON);;Textdateien (*.txt *.asc *.TXT *.ASC);;Solinst Level Logger (*.lev *.LEV);;Diver Datalogger, (*.mon *.MON)</translation>
    </message>
    <message>
        <source>Insert Data point %d of %d</source>
        <translation>Datenpunkt %d von %d wird eingefügt</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Reading File...</source>
        <translation>Datei wird gelesen...</translation>
    </message>
    <message>
        <source>%d Data points imported.</source>
        <translation>%d Datenpunkte importiert.</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
</context>
<context>
    <name>TLugeonGroups</name>
    <message>
        <source>%1 cannot be ticked: %2.</source>
        <translation>%1 kann nicht angewählt werden: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be unticked: %2.</source>
        <translation>%1 kann nicht abgewählt werden: %2.</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>needed for the conductivity</source>
        <translation>nötig für den Durchlässigkeitsbeiwert</translation>
    </message>
    <message>
        <source>%1: %2 is not less than the radius of influence (%3).</source>
        <translation>%1: %2 ist nicht kleiner als die Reichweite (%3).</translation>
    </message>
    <message>
        <source>%1: %2 is not greater than the radius of the test section (%3).</source>
        <translation>%1: %2 ist nicht größer als der Radius der Prüfstrecke (%3).</translation>
    </message>
    <message>
        <source>%1: %2 makes the test interval %3 long; the radius of influence follows its length and must be greater than the radius of the test section (%4).</source>
        <translation>%1: Mit %2 ist die Prüfstrecke %3 lang; die Reichweite folgt ihrer Länge und muss größer sein als der Radius der Prüfstrecke (%4).</translation>
    </message>
    <message>
        <source>%1: the radius of the borehole (%2) is not less than the radius of influence (%3).</source>
        <translation>%1: Der Radius des Bohrlochs (%2) ist nicht kleiner als die Reichweite (%3).</translation>
    </message>
    <message>
        <source>%1: the length of the test interval (%2) is not greater than the radius of the test section (%3).</source>
        <translation>%1: Die Länge der Prüfstrecke (%2) ist nicht größer als der Radius der Prüfstrecke (%3).</translation>
    </message>
    <message>
        <source>%1: %2 does not lie above the bottom of the test interval (%3).</source>
        <translation>%1: %2 liegt nicht über der Unterkante der Prüfstrecke (%3).</translation>
    </message>
    <message>
        <source>%1: %2 does not lie below the top of the test interval (%3).</source>
        <translation>%1: %2 liegt nicht unter der Oberkante der Prüfstrecke (%3).</translation>
    </message>
    <message>
        <source>Borehole Transducer</source>
        <translation>Drucksonde im Bohrloch</translation>
    </message>
    <message>
        <source>Pressure is measured in the borehole</source>
        <translation>Der Druck wird im Bohrloch gemessen</translation>
    </message>
    <message>
        <source>Surface Gauge</source>
        <translation>Manometer an der Oberfläche</translation>
    </message>
    <message>
        <source>Pressure is measured on surface</source>
        <translation>Der Druck wird an der Oberfläche gemessen</translation>
    </message>
    <message>
        <source>Top of Test Interval</source>
        <translation>Oberkante der Prüfstrecke</translation>
    </message>
    <message>
        <source>(below datum)</source>
        <translation>(unter Bezugshöhe)</translation>
    </message>
    <message>
        <source>Bottom of Test Interval</source>
        <translation>Unterkante der Prüfstrecke</translation>
    </message>
    <message>
        <source>Depth to Groundwater</source>
        <translation>Flurabstand des Grundwassers</translation>
    </message>
    <message>
        <source>Use Borehole Radius</source>
        <translation>Bohrlochradius verwenden</translation>
    </message>
    <message>
        <source>use the B value from the table below</source>
        <translation>den B-Wert aus der Tabelle unten verwenden</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Use Test Interval Length</source>
        <translation>Länge der Prüfstrecke verwenden</translation>
    </message>
    <message>
        <source>use test section length as radius of influence</source>
        <translation>die Länge der Prüfstrecke als Reichweite verwenden</translation>
    </message>
    <message>
        <source>Pressure reading:</source>
        <translation>Druckmessung:</translation>
    </message>
    <message>
        <source>Top [%1]</source>
        <translation>Oberkante [%1]</translation>
    </message>
    <message>
        <source>Bottom [%1]</source>
        <translation>Unterkante [%1]</translation>
    </message>
    <message>
        <source>Depth to GW [%1]</source>
        <translation>GW-Flurabstand [%1]</translation>
    </message>
    <message>
        <source>Radius of Test Section [%1]</source>
        <translation>Radius der Prüfstrecke [%1]</translation>
    </message>
    <message>
        <source>Radius of Influence [%1]</source>
        <translation>Reichweite [%1]</translation>
    </message>
    <message>
        <source>Gauge Position [%1]</source>
        <translation>Höhe des Manometers [%1]</translation>
    </message>
</context>
<context>
    <name>TLugeonPage</name>
    <message>
        <source># of pressure steps</source>
        <translation>Anzahl der Druckstufen</translation>
    </message>
    <message>
        <source># of flow readings</source>
        <translation>Anzahl der Durchflussablesungen</translation>
    </message>
    <message>
        <source>Analysis performed by</source>
        <translation>Ausgewertet von</translation>
    </message>
    <message>
        <source>Analysis Date</source>
        <translation>Datum der Auswertung</translation>
    </message>
    <message>
        <source>Digits and Display Format</source>
        <translation>Stellen und Anzeigeformat</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>scientific format</source>
        <translation>wissenschaftliches Format</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Conductivity</source>
        <translation>Durchlässigkeit</translation>
    </message>
    <message>
        <source>Conductivity 2nd column</source>
        <translation>Durchlässigkeit 2. Spalte</translation>
    </message>
    <message>
        <source>Lugeon</source>
        <translation>Lugeon</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Lugeon Diagram</source>
        <translation>Lugeon-Diagramm</translation>
    </message>
    <message>
        <source>Flow vs. Pressure Diagram</source>
        <translation>Durchfluss-Druck-Diagramm</translation>
    </message>
    <message>
        <source>Pressure Diagram</source>
        <translation>Druckdiagramm</translation>
    </message>
    <message>
        <source>Test result interpretation</source>
        <translation>Interpretation des Versuchsergebnisses</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Laminar</source>
        <translation>Laminar</translation>
    </message>
    <message>
        <source>Turbulent</source>
        <translation>Turbulent</translation>
    </message>
    <message>
        <source>Dilation</source>
        <translation>Aufweitung</translation>
    </message>
    <message>
        <source>Wash-out</source>
        <translation>Auswaschung</translation>
    </message>
    <message>
        <source>Void Filling</source>
        <translation>Kolmation</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
</context>
<context>
    <name>TLugeonReportPages</name>
    <message>
        <source>Lugeon Test Summary - </source>
        <translation>Übersicht Lugeon-Test - </translation>
    </message>
    <message>
        <source>Test Interval</source>
        <translation>Prüfstrecke</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Graphs</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Lugeon Test Analysis Report</source>
        <translation>Auswertungsbericht Lugeon-Test</translation>
    </message>
    <message>
        <source>Lugeon Test</source>
        <translation>Lugeon-Test</translation>
    </message>
    <message>
        <source>Tested bore:</source>
        <translation>Geprüfte Bohrung:</translation>
    </message>
    <message>
        <source>Top of Test Interval: %s %s</source>
        <translation>Oberkante der Prüfstrecke: %s %s</translation>
    </message>
    <message>
        <source>Bottom of Test Interval: %s %s</source>
        <translation>Unterkante der Prüfstrecke: %s %s</translation>
    </message>
    <message>
        <source>Length of Test Interval: %s %s</source>
        <translation>Länge der Prüfstrecke: %s %s</translation>
    </message>
    <message>
        <source>Gauge Position: %s %s</source>
        <translation>Position des Manometers: %s %s</translation>
    </message>
    <message>
        <source>Depth to Groundwater: %s %s</source>
        <translation>Flurabstand des Grundwassers: %s %s</translation>
    </message>
    <message>
        <source>Radius of Test Section: %s %s</source>
        <translation>Radius der Prüfstrecke: %s %s</translation>
    </message>
    <message>
        <source>Dip of bore: %s° from vertical</source>
        <translation>Neigung der Bohrung: %s° aus der Senkrechten</translation>
    </message>
    <message>
        <source>Vertical Top of Test Interval: %s %s</source>
        <translation>Vertikale Oberkante der Prüfstrecke: %s %s</translation>
    </message>
    <message>
        <source>Vertical Bottom of Test Interval: %s %s</source>
        <translation>Vertikale Unterkante der Prüfstrecke: %s %s</translation>
    </message>
</context>
<context>
    <name>TLugeonTest</name>
    <message>
        <source>the bottom of the test interval does not lie below its top</source>
        <translation>die Unterkante der Prüfstrecke liegt nicht unter ihrer Oberkante</translation>
    </message>
    <message>
        <source>the radius of the test section (%1) is not greater than 0</source>
        <translation>der Radius der Prüfstrecke (%1) ist nicht größer als 0</translation>
    </message>
    <message>
        <source>the radius of influence (%1) is not greater than 0</source>
        <translation>die Reichweite (%1) ist nicht größer als 0</translation>
    </message>
    <message>
        <source>step %1 (%2 m)</source>
        <translation>Stufe %1 (%2 m)</translation>
    </message>
    <message>
        <source>the head at the test section is not greater than 0 in %1</source>
        <translation>die Druckhöhe im Prüfabschnitt ist nicht größer als 0 in %1</translation>
    </message>
    <message>
        <source>the average flow rate is negative in step %1</source>
        <translation>die mittlere Durchflussrate ist negativ in Stufe %1</translation>
    </message>
    <message>
        <source>the radius of the test section (%1) is not less than the radius of influence (%2)</source>
        <translation>der Radius der Prüfstrecke (%1) ist nicht kleiner als die Reichweite (%2)</translation>
    </message>
    <message>
        <source>the top or the bottom of the test interval is missing</source>
        <translation>Ober- oder Unterkante der Prüfstrecke fehlt</translation>
    </message>
    <message>
        <source>the depth to groundwater or the gauge position is missing</source>
        <translation>der GW-Flurabstand oder die Höhe des Manometers fehlt</translation>
    </message>
    <message>
        <source>the radius of the test section is missing</source>
        <translation>der Radius der Prüfstrecke fehlt</translation>
    </message>
    <message>
        <source>the test has no test bore</source>
        <translation>der Test hat keine Versuchsbohrung</translation>
    </message>
    <message>
        <source>the borehole radius B of %1 is missing</source>
        <translation>der Bohrlochradius B von %1 fehlt</translation>
    </message>
    <message>
        <source>the radius of influence is missing</source>
        <translation>die Reichweite fehlt</translation>
    </message>
    <message>
        <source>%1 cannot become the test bore of the Lugeon test &quot;%2&quot;, which uses the borehole radius: %3.</source>
        <translation>%1 kann nicht Versuchsbohrung des Lugeon-Tests „%2“ werden, der den Bohrlochradius verwendet: %3.</translation>
    </message>
    <message>
        <source>in the Lugeon test &quot;%1&quot;, which uses the borehole radius, %2</source>
        <translation>im Lugeon-Test „%1“, der den Bohrlochradius verwendet, gilt: %2</translation>
    </message>
    <message>
        <source>Laminar</source>
        <translation>Laminar</translation>
    </message>
    <message>
        <source>Turbulent</source>
        <translation>Turbulent</translation>
    </message>
    <message>
        <source>Dilation</source>
        <translation>Aufweitung</translation>
    </message>
    <message>
        <source>Wash out</source>
        <translation>Auswaschung</translation>
    </message>
    <message>
        <source>Void filling</source>
        <translation>Hohlraumfüllung</translation>
    </message>
    <message>
        <source>Hydraulic Conductivity</source>
        <translation>Durchlässigkeitsbeiwert</translation>
    </message>
    <message>
        <source>Lugeon</source>
        <translation>Lugeon</translation>
    </message>
    <message>
        <source>Pressure [%s]</source>
        <translation>Druck [%s]</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Average Flow Rate [%s/min]</source>
        <translation>Mittlerer Durchfluss [%s/min]</translation>
    </message>
    <message>
        <source>Average Flow Rate [%s]</source>
        <translation>Mittlerer Durchfluss [%s]</translation>
    </message>
    <message>
        <source>Flow Meter Readings [%s]</source>
        <translation>Ablesungen des Durchflussmessers [%s]</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
</context>
<context>
    <name>TMLParamsModel</name>
    <message>
        <source>Layer %1 (%2), %3</source>
        <translation>Schicht %1 (%2), %3</translation>
    </message>
    <message>
        <source>Layers
(Click layer to toggle)</source>
        <translation>Schichten
(Klick auf die Schicht wechselt ihre Art)</translation>
    </message>
    <message>
        <source>Wells</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>impermeable</source>
        <translation>undurchlässig</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>Umwandlungsfehler</translation>
    </message>
    <message>
        <source>Range error, negative value</source>
        <translation>Bereichsfehler, negativer Wert</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a valid %s</source>
        <translation>&quot;%s&quot; ist kein gültiger Wert (%s)</translation>
    </message>
    <message>
        <source>transmissivity</source>
        <translation>Transmissivität</translation>
    </message>
    <message>
        <source>storage</source>
        <translation>Speicherkoeffizient</translation>
    </message>
    <message>
        <source>hydraulic resistance</source>
        <translation>hydraulischer Widerstand</translation>
    </message>
    <message>
        <source>Select at least one aquifer as &quot;pumped aquifer&quot;</source>
        <translation>Wählen Sie mindestens einen Grundwasserleiter als &quot;bepumpten Grundwasserleiter&quot;</translation>
    </message>
    <message>
        <source>Select only a single aquifer as &quot;pumped aquifer&quot;</source>
        <translation>Wählen Sie nur einen einzigen Grundwasserleiter als &quot;bepumpten Grundwasserleiter&quot;</translation>
    </message>
    <message>
        <source>The well &quot;%s&quot; is assigned to more than one aquifer.</source>
        <translation>Der Brunnen &quot;%s&quot; ist mehr als einem Grundwasserleiter zugeordnet.</translation>
    </message>
    <message>
        <source>Duplicated well assignment</source>
        <translation>Doppelte Brunnenzuordnung</translation>
    </message>
</context>
<context>
    <name>TMainFrame</name>
    <message>
        <source>Some settings could not be used; the program keeps its own values for them:</source>
        <translation>Einige Einstellungen konnten nicht verwendet werden; das Programm behält dafür seine eigenen Werte:</translation>
    </message>
    <message>
        <source>Save the example project under a new name</source>
        <translation>Das Beispielprojekt unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>%1 is an example project installed with Ravelin and is not overwritten. Choose another name.</source>
        <translation>%1 ist ein mit Ravelin installiertes Beispielprojekt und wird nicht überschrieben. Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Observation Well</source>
        <translation>Beobachtungsbrunnen</translation>
    </message>
    <message>
        <source>Piezometer</source>
        <translation>Grundwassermessstelle</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>Nicht verwendet</translation>
    </message>
    <message>
        <source>Test Well</source>
        <translation>Testbrunnen</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Vollkommen</translation>
    </message>
    <message>
        <source>Partially</source>
        <translation>Unvollkommen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>The file %1 was not opened.</source>
        <translation>Die Datei %1 wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>The project was not saved to %1.</source>
        <translation>Das Projekt wurde nicht in %1 gespeichert.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>NoName</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>The file &lt;%1&gt; has been modified.</source>
        <translation>Die Datei &lt;%1&gt; wurde geändert.</translation>
    </message>
    <message>
        <source>Save Changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>Size of buffered map images is %f MB. Delete files when closing the program?</source>
        <translation>Die zwischengespeicherten Kartenbilder belegen %f MB. Beim Beenden des Programms löschen?</translation>
    </message>
    <message>
        <source>Delete temporary files?</source>
        <translation>Temporäre Dateien löschen?</translation>
    </message>
    <message>
        <source>It is time to save your work to a file. Do you want to do this now?</source>
        <translation>Es ist Zeit, Ihre Arbeit in einer Datei zu speichern. Möchten Sie das jetzt tun?</translation>
    </message>
    <message>
        <source>The file %1 is not found</source>
        <translation>Die Datei %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The settings could not be read: %1</source>
        <translation>Die Einstellungen konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>TMapPage</name>
    <message>
        <source>%1: %2 is larger than the site plan&apos;s frame holds; the wells are drawn at %3, the most the frame holds.</source>
        <translation>%1: %2 ist größer, als der Rahmen des Lageplans fasst; die Brunnen werden mit %3 gezeichnet, dem Größten, was der Rahmen fasst.</translation>
    </message>
    <message>
        <source>%1: %2 mm does not fit on the paper of the report; the site plan is drawn %3 mm, the most the page holds.</source>
        <translation>%1: %2 mm passen nicht auf das Papier des Berichts; der Lageplan wird mit %3 mm gezeichnet, dem Größten, was die Seite fasst.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>The map's grid holds one value everywhere: there are no contours.</source>
        <translation>Das Raster der Karte hat überall denselben Wert: Es gibt keine Isolinien.</translation>
    </message>
    <message>
        <source>Stream lines follow the hydraulic head: they are drawn while &quot;Hydraulic head&quot; is ticked together with &quot;Contouring&quot; or &quot;Color shading&quot;.</source>
        <translation>Stromlinien folgen der Standrohrspiegelhöhe: Sie werden gezeichnet, solange &quot;Standrohrspiegelhöhe&quot; zusammen mit &quot;Isolinien&quot; oder &quot;Farbschattierung&quot; angekreuzt ist.</translation>
    </message>
    <message>
        <source>The map shows no stream lines: no shapefile was written.</source>
        <translation>Die Karte zeigt keine Stromlinien: Es wurde keine Shapedatei geschrieben.</translation>
    </message>
    <message>
        <source>No grid was written.</source>
        <translation>Es wurde kein Raster geschrieben.</translation>
    </message>
    <message>
        <source>The map shows neither contours nor color shading: its grid is computed while &quot;Contouring&quot; or &quot;Color shading&quot; is ticked.</source>
        <translation>Die Karte zeigt weder Isolinien noch Farbschattierung: Ihr Raster wird berechnet, solange &quot;Isolinien&quot; oder &quot;Farbschattierung&quot; angekreuzt ist.</translation>
    </message>
    <message>
        <source>The map shows no contour lines: no shapefile was written.</source>
        <translation>Die Karte zeigt keine Isolinien: Es wurde keine Shapedatei geschrieben.</translation>
    </message>
    <message>
        <source>Contour lines are drawn while &quot;Contouring&quot; is ticked.</source>
        <translation>Isolinien werden gezeichnet, solange &quot;Isolinien&quot; angekreuzt ist.</translation>
    </message>
    <message>
        <source>No contour level lies within the values of the map's grid.</source>
        <translation>Keine Isolinienstufe liegt im Wertebereich des Kartenrasters.</translation>
    </message>
    <message>
        <source>The project has no wells: no shapefile was written.</source>
        <translation>Das Projekt hat keine Brunnen: Es wurde keine Shapedatei geschrieben.</translation>
    </message>
    <message>
        <source>Nothing was handed over to Surfer.</source>
        <translation>An Surfer wurde nichts übergeben.</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Hide background</source>
        <translation>Hintergrund ausblenden</translation>
    </message>
    <message>
        <source>Tile server settings</source>
        <translation>Einstellungen des Kachelservers</translation>
    </message>
    <message>
        <source>Copyright annotation</source>
        <translation>Urheberrechtsvermerk</translation>
    </message>
    <message>
        <source>Width [mm]</source>
        <translation>Breite [mm]</translation>
    </message>
    <message>
        <source>Height [mm]</source>
        <translation>Höhe [mm]</translation>
    </message>
    <message>
        <source>Groundwater surface</source>
        <translation>Grundwasseroberfläche</translation>
    </message>
    <message>
        <source>Hydraulic head</source>
        <translation>Standrohrspiegelhöhe</translation>
    </message>
    <message>
        <source>Origin (lower left corner)</source>
        <translation>Ursprung (linke untere Ecke)</translation>
    </message>
    <message>
        <source>Dimensions in report</source>
        <translation>Abmessungen im Bericht</translation>
    </message>
    <message>
        <source>Coordinate system</source>
        <translation>Koordinatensystem</translation>
    </message>
    <message>
        <source>Scale 1:</source>
        <translation>Maßstab 1:</translation>
    </message>
    <message>
        <source>x-Minimum [%s]</source>
        <translation>x-Minimum [%s]</translation>
    </message>
    <message>
        <source>y-Minimum [%s]</source>
        <translation>y-Minimum [%s]</translation>
    </message>
    <message>
        <source>UTM zone</source>
        <translation>UTM-Zone</translation>
    </message>
    <message>
        <source>The 2 digit number of the UTM zone, range 1 to 60</source>
        <translation>Die zweistellige Nummer der UTM-Zone, Bereich 1 bis 60</translation>
    </message>
    <message>
        <source>Northern hemisphere</source>
        <translation>Nordhalbkugel</translation>
    </message>
    <message>
        <source>Symbol Size</source>
        <translation>Symbolgröße</translation>
    </message>
    <message>
        <source>Size of the well symbol</source>
        <translation>Größe des Brunnensymbols</translation>
    </message>
    <message>
        <source>Symbol Color</source>
        <translation>Symbolfarbe</translation>
    </message>
    <message>
        <source>Color of the well symbol</source>
        <translation>Farbe des Brunnensymbols</translation>
    </message>
    <message>
        <source>Font well labeling</source>
        <translation>Schrift der Brunnenbeschriftung</translation>
    </message>
    <message>
        <source>White background for well labeling</source>
        <translation>Weißer Hintergrund der Brunnenbeschriftung</translation>
    </message>
    <message>
        <source>Axis labels</source>
        <translation>Achsenbeschriftung</translation>
    </message>
    <message>
        <source>Show coordinates on axes in the report</source>
        <translation>Koordinaten an den Achsen im Bericht zeigen</translation>
    </message>
    <message>
        <source>Scalebar</source>
        <translation>Maßstabsleiste</translation>
    </message>
    <message>
        <source>Show scalebar in the report</source>
        <translation>Maßstabsleiste im Bericht zeigen</translation>
    </message>
    <message>
        <source>Streamline color</source>
        <translation>Farbe der Stromlinien</translation>
    </message>
    <message>
        <source>Color of the stream lines</source>
        <translation>Farbe der Stromlinien</translation>
    </message>
    <message>
        <source>Streamline width</source>
        <translation>Breite der Stromlinien</translation>
    </message>
    <message>
        <source>Width of the streamlines</source>
        <translation>Breite der Stromlinien</translation>
    </message>
    <message>
        <source>Map Image</source>
        <translation>Kartenbild</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Show the map image</source>
        <translation>Kartenbild anzeigen</translation>
    </message>
    <message>
        <source>Georeference...</source>
        <translation>Georeferenzieren...</translation>
    </message>
    <message>
        <source>Tile server zoom level</source>
        <translation>Zoomstufe des Kachelservers</translation>
    </message>
    <message>
        <source>zoom level of the tiles</source>
        <translation>Zoomstufe der Kacheln</translation>
    </message>
    <message>
        <source>The project&apos;s zoom level %1 lies outside the levels %2 to %3 that the tile server offers: the map image uses level %4.</source>
        <translation>Die Zoomstufe %1 des Projekts liegt außerhalb der Stufen %2 bis %3, die der Kachelserver anbietet: Das Kartenbild verwendet Stufe %4.</translation>
    </message>
    <message>
        <source>Data Series...</source>
        <translation>Datenreihe...</translation>
    </message>
    <message>
        <source>Select analysis to obtain test and aquifer parameters</source>
        <translation>Auswertung wählen, aus der Versuchs- und Aquiferparameter stammen</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>Isolinien</translation>
    </message>
    <message>
        <source>Color shading</source>
        <translation>Farbschattierung</translation>
    </message>
    <message>
        <source>Display surface instead of drawdown</source>
        <translation>Grundwasseroberfläche statt Absenkung anzeigen</translation>
    </message>
    <message>
        <source>Contour Settings...</source>
        <translation>Isolinieneinstellungen...</translation>
    </message>
    <message>
        <source>Regional flow...</source>
        <translation>Regionale Strömung...</translation>
    </message>
    <message>
        <source>Seed points...</source>
        <translation>Startpunkte...</translation>
    </message>
    <message>
        <source>Auto (%d mm)</source>
        <translation>Auto (%d mm)</translation>
    </message>
    <message>
        <source>No Map image loaded yet. Do you want to open a Map image file now?</source>
        <translation>Noch kein Kartenbild geladen. Möchten Sie jetzt eine Kartenbilddatei öffnen?</translation>
    </message>
    <message>
        <source>Bitmap Graphic (*.BMP)</source>
        <translation>Bitmap-Grafik (*.BMP)</translation>
    </message>
    <message>
        <source>Well locations Shape (*.SHP)</source>
        <translation>Brunnenstandorte als Shape (*.SHP)</translation>
    </message>
    <message>
        <source>Contour Lines Shape (*.SHP)</source>
        <translation>Isolinien als Shape (*.SHP)</translation>
    </message>
    <message>
        <source>Streamlines Shape (*.shp)</source>
        <translation>Stromlinien als Shape (*.shp)</translation>
    </message>
    <message>
        <source>Textfile</source>
        <translation>Textdatei</translation>
    </message>
    <message>
        <source>You dropped multiple files. You can drop a single file only!</source>
        <translation>Sie haben mehrere Dateien abgelegt. Es kann nur eine einzelne Datei abgelegt werden!</translation>
    </message>
    <message>
        <source>Delete the map graphic?</source>
        <translation>Die Kartengrafik löschen?</translation>
    </message>
    <message>
        <source>Invalid UTM coordinates</source>
        <translation>Ungültige UTM-Koordinaten</translation>
    </message>
    <message>
        <source>Invalid UTM zone</source>
        <translation>Ungültige UTM-Zone</translation>
    </message>
    <message>
        <source>UTM zones range from 1 to 60. Please enter a valid zone.</source>
        <translation>UTM-Zonen reichen von 1 bis 60. Bitte geben Sie eine gültige Zone ein.</translation>
    </message>
    <message>
        <source>Valid UTM easting ranges from 100000 to 899999.</source>
        <translation>Gültige UTM-Rechtswerte reichen von 100000 bis 899999.</translation>
    </message>
    <message>
        <source>Valid UTM northing ranges from 0 to 9300000 (North) or 10000000 (South).</source>
        <translation>Gültige UTM-Hochwerte reichen von 0 bis 9300000 (Nord) bzw. 10000000 (Süd).</translation>
    </message>
    <message>
        <source>Unit conversion required</source>
        <translation>Einheitenumrechnung erforderlich</translation>
    </message>
    <message>
        <source>The unit for the site plan must be set to Meter.</source>
        <translation>Die Einheit des Lageplans muss auf Meter gesetzt sein.</translation>
    </message>
    <message>
        <source>Invalid zoom level</source>
        <translation>Ungültige Zoomstufe</translation>
    </message>
    <message>
        <source>The tile server offers zoom levels from %d to %d.</source>
        <translation>Der Kachelserver bietet Zoomstufen von %d bis %d.</translation>
    </message>
    <message>
        <source>Download of tiles in progress</source>
        <translation>Kacheln werden heruntergeladen</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Herunterladen...</translation>
    </message>
    <message>
        <source>Downloading %d of %d</source>
        <translation>Lade %d von %d</translation>
    </message>
    <message>
        <source>A bitmap of %d x %d pixels cannot be made.</source>
        <translation>Eine Bitmap mit %d x %d Pixeln kann nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Nothing was written: a bitmap is saved only to a file named *.bmp.</source>
        <translation>Es wurde nichts geschrieben: Eine Bitmap wird nur in eine Datei *.bmp gespeichert.</translation>
    </message>
    <message>
        <source>x [%s]: %f   y [%s]: %f</source>
        <translation>x [%s]: %f   y [%s]: %f</translation>
    </message>
    <message>
        <source>All supported file formats (*.bmp;*.wmf;*.emf;*.jpg;*.tif;*.tiff;*.png)</source>
        <translation>Alle unterstützten Dateiformate (*.bmp;*.wmf;*.emf;*.jpg;*.tif;*.tiff;*.png)</translation>
    </message>
</context>
<context>
    <name>TMapPageView</name>
    <message>
        <source>Map Image...</source>
        <translation>Kartenbild...</translation>
    </message>
    <message>
        <source>Display wells from</source>
        <translation>Brunnen anzeigen aus</translation>
    </message>
    <message>
        <source>Drag map using the mouse wheel to set origin</source>
        <translation>Karte mit gedrücktem Mausrad ziehen, um den Ursprung zu setzen</translation>
    </message>
    <message>
        <source>Export Grid...</source>
        <translation>Raster exportieren...</translation>
    </message>
    <message>
        <source>Preparing Grid Export</source>
        <translation>Rasterexport wird vorbereitet</translation>
    </message>
    <message>
        <source>Show Contours now?</source>
        <translation>Isolinien jetzt anzeigen?</translation>
    </message>
    <message>
        <source>Contours must be shown to use Surfer Scripting</source>
        <translation>Für das Surfer-Skript müssen die Isolinien angezeigt sein</translation>
    </message>
    <message>
        <source>Show Contours</source>
        <translation>Isolinien anzeigen</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Download map</source>
        <translation>Karte herunterladen</translation>
    </message>
    <message>
        <source>More details</source>
        <translation>Mehr Details</translation>
    </message>
    <message>
        <source>Less details</source>
        <translation>Weniger Details</translation>
    </message>
    <message>
        <source>Clear Image</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Re-scale</source>
        <translation>Neu skalieren</translation>
    </message>
    <message>
        <source>Save Map...</source>
        <translation>Karte speichern...</translation>
    </message>
    <message>
        <source>Send to Surfer</source>
        <translation>An Surfer senden</translation>
    </message>
    <message>
        <source>Configure Surfer Script...</source>
        <translation>Surfer-Skript konfigurieren...</translation>
    </message>
</context>
<context>
    <name>TMapReportPages</name>
    <message>
        <source>Site Plan</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Wells</source>
        <translation>Brunnen</translation>
    </message>
</context>
<context>
    <name>TMethod</name>
    <message>
        <source>Ratio S(Matrix)/S(Fissures), must be &gt;1</source>
        <translation>Verhältnis S(Matrix)/S(Klüfte), muss &gt;1 sein</translation>
    </message>
    <message>
        <source>Interporosity flow coefficient, typical range 0.0001-5</source>
        <translation>Austauschkoeffizient zwischen den Porositäten, typischer Bereich 0.0001-5</translation>
    </message>
    <message>
        <source>Dimensionless Fracture Skin</source>
        <translation>Dimensionsloser Kluft-Skin</translation>
    </message>
    <message>
        <source>Dimensionless Distance r/rw (&gt;=1)</source>
        <translation>Dimensionsloser Abstand r/rw (&gt;=1)</translation>
    </message>
    <message>
        <source>Typical range 10-100000. Well bore storage coefficient</source>
        <translation>Typischer Bereich 10-100000. Brunnenspeicherkoeffizient</translation>
    </message>
    <message>
        <source>Skin factor</source>
        <translation>Skin-Faktor</translation>
    </message>
</context>
<context>
    <name>TNoDataDlg</name>
    <message>
        <source>No data available</source>
        <translation>Keine Daten vorhanden</translation>
    </message>
    <message>
        <source>Determination of well losses</source>
        <translation>Bestimmung der Brunnenverluste</translation>
    </message>
    <message>
        <source>No discharge - water level data are available to perform this analysis.</source>
        <translation>Für diese Auswertung liegen keine Förderrate-Wasserstand-Daten vor.</translation>
    </message>
    <message>
        <source>Enter Discharge - water level data</source>
        <translation>Förderrate-Wasserstand-Daten eingeben</translation>
    </message>
    <message>
        <source>Extrapolate Discharge - water level data</source>
        <translation>Förderrate-Wasserstand-Daten extrapolieren</translation>
    </message>
    <message>
        <source>for a step test with steady state in each step</source>
        <translation>für einen Stufenpumpversuch mit stationärem Zustand in jeder Stufe</translation>
    </message>
    <message>
        <source>from time-drawdown data (unsteady flow)</source>
        <translation>aus Zeit-Absenkungs-Daten (instationäre Strömung)</translation>
    </message>
</context>
<context>
    <name>TOptionsLogic</name>
    <message>
        <source>Density of Water [kg/m³]</source>
        <translation>Dichte des Wassers [kg/m³]</translation>
    </message>
    <message>
        <source>Gravitational Acceleration [m/s²]</source>
        <translation>Erdbeschleunigung [m/s²]</translation>
    </message>
    <message>
        <source>Confidence interval for t-Test [%]</source>
        <translation>Konfidenzintervall für den t-Test [%]</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a valid number.</source>
        <translation>%1: &quot;%2&quot; ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>%1 must be greater than 0.</source>
        <translation>%1 muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>%1 must lie between 0 and 100.</source>
        <translation>%1 muss zwischen 0 und 100 liegen.</translation>
    </message>
</context>
<context>
    <name>TPageHeader</name>
    <message>
        <source>Client:</source>
        <translation>Auftraggeber:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>Project:</source>
        <translation>Projekt:</translation>
    </message>
</context>
<context>
    <name>TParamEditors</name>
    <message>
        <source>Value format: &quot;%1&quot; cannot show a number. A value format holds 0 or # for the digits, for example 0.000 or 0.00E-0.</source>
        <translation>Werteformat: „%1“ kann keine Zahl zeigen. Ein Werteformat enthält 0 oder # für die Ziffern, zum Beispiel 0.000 oder 0.00E-0.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <source>The maximum must be greater than the minimum.</source>
        <translation>Das Maximum muss größer als das Minimum sein.</translation>
    </message>
    <message>
        <source>Example display: </source>
        <translation>Beispielanzeige: </translation>
    </message>
    <message>
        <source>No model selected</source>
        <translation>Kein Modell ausgewählt</translation>
    </message>
    <message>
        <source>There are no dimensionless parameters for that model</source>
        <translation>Für dieses Modell gibt es keine dimensionslosen Parameter</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>TParamPanels</name>
    <message>
        <source>Range...</source>
        <translation>Bereich...</translation>
    </message>
    <message>
        <source>Confined</source>
        <translation>Gespannt</translation>
    </message>
    <message>
        <source>Unconfined</source>
        <translation>Ungespannt</translation>
    </message>
    <message>
        <source>Display format...</source>
        <translation>Anzeigeformat...</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Skin factor</source>
        <translation>Skin-Faktor</translation>
    </message>
    <message>
        <source>Conceptual model</source>
        <translation>Konzeptionelles Modell</translation>
    </message>
    <message>
        <source>Pumped aquifer</source>
        <translation>Bepumpter Grundwasserleiter</translation>
    </message>
</context>
<context>
    <name>TPressureWaterlevel</name>
    <message>
        <source>Barometric Efficiency</source>
        <translation>Barometrische Effizienz</translation>
    </message>
    <message>
        <source>The stored value stays unchanged.</source>
        <translation>Der gespeicherte Wert bleibt unverändert.</translation>
    </message>
    <message>
        <source>The barometric efficiency needs at least two points with different atmospheric pressures. The stored value stays unchanged.</source>
        <translation>Die barometrische Effizienz braucht mindestens zwei Punkte mit verschiedenem Luftdruck. Der gespeicherte Wert bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>TPrintProgressDialog</name>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Printing the report...</source>
        <translation>Der Bericht wird gedruckt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TPrintInfo</name>
    <message>
        <source>Print to File (PDF)</source>
        <translation>In Datei drucken (PDF)</translation>
    </message>
</context>
<context>
    <name>TProject</name>
    <message>
        <source>The contour levels %1 to %2 %3 lie outside the map's values %4 to %5 %3: the map draws no contour line. Choose levels between them under &quot;Contour Settings...&quot;.</source>
        <translation>Die Isolinien %1 bis %2 %3 liegen außerhalb der Werte der Karte von %4 bis %5 %3: Die Karte zeichnet keine Isolinie. Wählen Sie unter &quot;Isolinieneinstellungen...&quot; Werte dazwischen.</translation>
    </message>
    <message>
        <source>The contour level %1 %2 lies outside the map's values %3 to %4 %2: the map draws no contour line. Choose levels between them under &quot;Contour Settings...&quot;.</source>
        <translation>Die Isolinie %1 %2 liegt außerhalb der Werte der Karte von %3 bis %4 %2: Die Karte zeichnet keine Isolinie. Wählen Sie unter &quot;Isolinieneinstellungen...&quot; Werte dazwischen.</translation>
    </message>
    <message>
        <source>The contour distance %1 %2 gives more levels between %3 and %4 %2 than the map draws (%5): the map draws no contour lines. Choose a distance of at least %6 %2 under &quot;Contour Settings...&quot;.</source>
        <translation>Der Isolinienabstand %1 %2 ergibt zwischen %3 und %4 %2 mehr Isolinien, als die Karte zeichnet (%5): Die Karte zeichnet keine Isolinien. Wählen Sie unter &quot;Isolinieneinstellungen...&quot; einen Abstand von mindestens %6 %2.</translation>
    </message>
    <message>
        <source>The image size is %1 x %2 pixels.</source>
        <translation>Das Bild ist %1 x %2 Pixel groß.</translation>
    </message>
    <message>
        <source>No analysis is chosen for the contours: choose a pumping test, an analysis and a well under &quot;Data Series...&quot;.</source>
        <translation>Für die Isolinien ist keine Auswertung gewählt: Wählen Sie unter &quot;Datenreihe...&quot; einen Pumpversuch, eine Auswertung und einen Brunnen.</translation>
    </message>
    <message>
        <source>Choose another analysis under &quot;Data Series...&quot;.</source>
        <translation>Wählen Sie unter &quot;Datenreihe...&quot; eine andere Auswertung.</translation>
    </message>
    <message>
        <source>The analysis &quot;%1&quot; gives no drawdown over the map at the time chosen.</source>
        <translation>Die Auswertung &quot;%1&quot; ergibt zur gewählten Zeit keine Absenkung in der Karte.</translation>
    </message>
    <message>
        <source>The analysis &quot;%1&quot; gives the same drawdown everywhere in the map's window: there is nothing to contour or shade. Move the map or enlarge it to take in the wells.</source>
        <translation>Die Auswertung &quot;%1&quot; ergibt im ganzen Kartenausschnitt dieselbe Absenkung: Es gibt nichts zu konturieren oder zu schattieren. Verschieben oder vergrößern Sie die Karte, sodass sie die Brunnen umfasst.</translation>
    </message>
    <message>
        <source>The drawdown of the analysis &quot;%1&quot; cannot be computed over the map: its assumptions need the aquifer thickness. Enter it in the Pumping Test tab.</source>
        <translation>Die Absenkung der Auswertung &quot;%1&quot; kann in der Karte nicht berechnet werden: Ihre Annahmen erfordern die Mächtigkeit des Grundwasserleiters. Geben Sie sie auf der Seite &quot;Pumpversuch&quot; ein.</translation>
    </message>
    <message>
        <source>X [%1]</source>
        <translation>X [%1]</translation>
    </message>
    <message>
        <source>Y [%1]</source>
        <translation>Y [%1]</translation>
    </message>
    <message>
        <source>Hydraulic head [%1]</source>
        <translation>Standrohrspiegelhöhe [%1]</translation>
    </message>
    <message>
        <source>Drawdown [%1]</source>
        <translation>Absenkung [%1]</translation>
    </message>
    <message>
        <source>A contour grid of %1 × %2 nodes is too large to compute. Choose fewer rows or columns.</source>
        <translation>Ein Isolinienraster mit %1 × %2 Knoten ist zu groß zur Berechnung. Wählen Sie weniger Zeilen oder Spalten.</translation>
    </message>
    <message>
        <source>There are no pumping tests in the project to display as contour map.</source>
        <translation>Das Projekt enthält keine Pumpversuche, die als Isolinienkarte dargestellt werden können.</translation>
    </message>
</context>
<context>
    <name>TProjectTestPage</name>
    <message>
        <source>Project information</source>
        <translation>Projektinformationen</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>Project No.</source>
        <translation>Projekt-Nr.</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Auftraggeber</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Pumping Test</source>
        <translation>Pumpversuch</translation>
    </message>
    <message>
        <source>Date/Time should be beginning of pumping</source>
        <translation>Datum/Uhrzeit sollte der Pumpbeginn sein</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Performed by</source>
        <translation>Durchgeführt von</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Transmissivity</source>
        <translation>Transmissivität</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Conductivity</source>
        <translation>Durchlässigkeit</translation>
    </message>
    <message>
        <source>Conductivity
2nd column</source>
        <translation>Durchlässigkeit
2. Spalte</translation>
    </message>
    <message>
        <source>Convert existing values</source>
        <translation>Vorhandene Werte umrechnen</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Als Standard festlegen</translation>
    </message>
    <message>
        <source>Site Plan</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Aquifer Properties</source>
        <translation>Eigenschaften des Grundwasserleiters</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Mächtigkeit</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Confined</source>
        <translation>Gespannt</translation>
    </message>
    <message>
        <source>Unconfined</source>
        <translation>Ungespannt</translation>
    </message>
    <message>
        <source>Leaky</source>
        <translation>Halbgespannt</translation>
    </message>
    <message>
        <source>Fracture</source>
        <translation>Kluft</translation>
    </message>
    <message>
        <source>Aquifer Type</source>
        <translation>Grundwasserleitertyp</translation>
    </message>
    <message>
        <source>Bar. Eff. (BE)</source>
        <translation>Bar. Eff. (BE)</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>Flow meter type</source>
        <translation>Art des Durchflussmessers</translation>
    </message>
    <message>
        <source>Flux</source>
        <translation>Durchfluss</translation>
    </message>
    <message>
        <source>Lithology</source>
        <translation>Lithologie</translation>
    </message>
    <message>
        <source>Duplicate this test</source>
        <translation>Diesen Versuch duplizieren</translation>
    </message>
</context>
<context>
    <name>TPumptest</name>
    <message>
        <source>The straight line %1 gives a transmissivity but no storage coefficient: it gives no drawdown.</source>
        <translation>Die Gerade %1 ergibt eine Transmissivität, aber keinen Speicherkoeffizienten: Sie ergibt keine Absenkung.</translation>
    </message>
    <message>
        <source>Pumping Test - Discharge Data</source>
        <translation>Pumpversuch - Förderratendaten</translation>
    </message>
    <message>
        <source>Pumping Test - Water Level Data</source>
        <translation>Pumpversuch - Wasserstandsdaten</translation>
    </message>
    <message>
        <source>Extrapolation is only possible with a single pumping well!</source>
        <translation>Die Extrapolation ist nur mit einem einzigen Förderbrunnen möglich!</translation>
    </message>
    <message>
        <source>There is no step-wise pumping at the pumping well! Please enter time-discharge data before extrapolating the water levels.</source>
        <translation>Am Förderbrunnen wurde nicht stufenweise gepumpt! Bitte geben Sie Zeit-Förderraten-Daten ein, bevor Sie die Wasserstände extrapolieren.</translation>
    </message>
    <message>
        <source>There are not enough water level measurements at the pumping well!</source>
        <translation>Am Förderbrunnen gibt es nicht genug Wasserstandsmessungen!</translation>
    </message>
    <message>
        <source>The drawdown s(w) of step %1, &quot;%2&quot;, is not a valid number.</source>
        <translation>Die Absenkung s(w) der Stufe %1, „%2“, ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>The pumping well &quot;%1&quot; has no water levels, so no drawdown s(w) of the pumping steps can be extrapolated. Enter the water levels measured in the pumping well on the &quot;%2&quot; page, then extrapolate again.</source>
        <translation>Der Förderbrunnen „%1“ hat keine Wasserstände, daher lässt sich keine Absenkung s(w) der Pumpstufen extrapolieren. Geben Sie die im Förderbrunnen gemessenen Wasserstände auf der Seite „%2“ ein und extrapolieren Sie dann erneut.</translation>
    </message>
    <message>
        <source>Step %1 has no drawdown s(w): the water levels of the pumping well &quot;%2&quot; do not reach into this step. Enter its water levels of this step on the &quot;%3&quot; page, or extrapolate fewer steps.</source>
        <translation>Die Stufe %1 hat keine Absenkung s(w): Die Wasserstände des Förderbrunnens „%2“ reichen nicht in diese Stufe. Geben Sie seine Wasserstände dieser Stufe auf der Seite „%3“ ein oder extrapolieren Sie weniger Stufen.</translation>
    </message>
    <message>
        <source>Discharge Data Report Title</source>
        <translation>Titel des Berichts der Förderratendaten</translation>
    </message>
</context>
<context>
    <name>TReportLayouts</name>
    <message>
        <source>Width of column &quot;Test Interval&quot; [mm]</source>
        <translation>Breite der Spalte &quot;Testintervall&quot; [mm]</translation>
    </message>
    <message>
        <source>Width of column &quot;Result&quot; [mm]</source>
        <translation>Breite der Spalte &quot;Ergebnis&quot; [mm]</translation>
    </message>
    <message>
        <source>Row height [mm]</source>
        <translation>Zeilenhöhe [mm]</translation>
    </message>
    <message>
        <source>%1: %2 is not in the range the page takes, %3 to %4.</source>
        <translation>%1: %2 liegt nicht im Bereich, den die Seite aufnimmt, %3 bis %4.</translation>
    </message>
    <message>
        <source>The page of the paper in use is %1 mm wide: it cannot hold the two columns and %2 graphs of at least %3 mm each. Check fewer graphs, or choose larger paper in the printer setup.</source>
        <translation>Die Seite des verwendeten Papiers ist %1 mm breit: Sie fasst die beiden Spalten und %2 Diagramme von je mindestens %3 mm nicht. Wählen Sie weniger Diagramme oder in der Druckereinrichtung ein größeres Papier.</translation>
    </message>
    <message>
        <source>%1 and %2: the columns take %3 mm together and leave the graphs %4 mm of the page's %5 mm; they need %6 mm. The two columns may take %7 to %8 mm together on the paper in use.</source>
        <translation>%1 und %2: Die Spalten belegen zusammen %3 mm und lassen den Diagrammen %4 mm der %5 mm der Seite; diese brauchen %6 mm. Die beiden Spalten dürfen auf dem verwendeten Papier zusammen %7 bis %8 mm belegen.</translation>
    </message>
    <message>
        <source>The page of the paper in use leaves its rows %1 mm: a row needs %2 mm. Choose larger paper in the printer setup, or smaller margins.</source>
        <translation>Die Seite des verwendeten Papiers lässt den Zeilen %1 mm: Eine Zeile braucht %2 mm. Wählen Sie in der Druckereinrichtung ein größeres Papier oder kleinere Ränder.</translation>
    </message>
    <message>
        <source>Wells report settings</source>
        <translation>Einstellungen des Brunnenberichts</translation>
    </message>
    <message>
        <source>Analyses Results Report</source>
        <translation>Bericht der Auswertungsergebnisse</translation>
    </message>
    <message>
        <source>Customize the well report layout</source>
        <translation>Layout des Brunnenberichts anpassen</translation>
    </message>
    <message>
        <source>Customize the analyses report layout</source>
        <translation>Layout des Auswertungsberichts anpassen</translation>
    </message>
    <message>
        <source>Print well image with legend</source>
        <translation>Brunnenbild mit Legende drucken</translation>
    </message>
    <message>
        <source>Print average value</source>
        <translation>Mittelwert drucken</translation>
    </message>
    <message>
        <source>consecutive number</source>
        <translation>laufende Nummer</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>altitude (amsl)</source>
        <translation>Höhe (üNN)</translation>
    </message>
    <message>
        <source>altitude (benchmark)</source>
        <translation>Höhe (Messpunkt)</translation>
    </message>
    <message>
        <source>penetration</source>
        <translation>Eindringtiefe</translation>
    </message>
    <message>
        <source>screen radius</source>
        <translation>Filterradius</translation>
    </message>
    <message>
        <source>screen length</source>
        <translation>Filterlänge</translation>
    </message>
    <message>
        <source>casing radius</source>
        <translation>Verrohrungsradius</translation>
    </message>
    <message>
        <source>boring radius</source>
        <translation>Bohrradius</translation>
    </message>
    <message>
        <source>bottom of casing - top of aquifer</source>
        <translation>Unterkante Verrohrung - Oberkante Grundwasserleiter</translation>
    </message>
    <message>
        <source>Consecutive number</source>
        <translation>Laufende Nummer</translation>
    </message>
    <message>
        <source>Analysis Name</source>
        <translation>Name der Auswertung</translation>
    </message>
    <message>
        <source>Analysis Performed by</source>
        <translation>Auswertung durchgeführt von</translation>
    </message>
    <message>
        <source>Analysis Date</source>
        <translation>Datum der Auswertung</translation>
    </message>
    <message>
        <source>Method name</source>
        <translation>Name der Methode</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>Trend Analysis Report</source>
        <translation>Bericht der Trendanalyse</translation>
    </message>
    <message>
        <source>Barometric Effects Report</source>
        <translation>Bericht der barometrischen Effekte</translation>
    </message>
    <message>
        <source>Customize the Trend Analysis report layout</source>
        <translation>Layout des Trendanalyse-Berichts anpassen</translation>
    </message>
    <message>
        <source>Customize the Barometric Effects report layout</source>
        <translation>Layout des Berichts der barometrischen Effekte anpassen</translation>
    </message>
</context>
<context>
    <name>TReportPrint</name>
    <message>
        <source>The paper of %1 × %2 mm leaves the pages %3 × %4 mm inside the margins: too small for the report's tables and charts, which need %5 × %6 mm. Choose larger paper under &quot;Printer Setup...&quot; in the &quot;File&quot; menu, or smaller page margins under &quot;Tools&quot; &gt; &quot;Options...&quot;.</source>
        <translation>Das Papier von %1 × %2 mm lässt den Seiten innerhalb der Ränder %3 × %4 mm: zu klein für die Tabellen und Diagramme des Berichts, die %5 × %6 mm brauchen. Wählen Sie ein größeres Papier unter &quot;Druckereinrichtung...&quot; im Menü &quot;Datei&quot; oder kleinere Seitenränder unter &quot;Extras&quot; &gt; &quot;Optionen...&quot;.</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>Der Drucker konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>No printer is installed. Create a PDF file with &quot;%1&quot; in the &quot;%2&quot; menu, or install a printer and choose it with &quot;%3&quot;.</source>
        <translation>Es ist kein Drucker installiert. Erstellen Sie eine PDF-Datei mit &quot;%1&quot; im Menü &quot;%2&quot;, oder installieren Sie einen Drucker und wählen Sie ihn unter &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>No printer is installed. To create a PDF file, tick &quot;%1&quot; under &quot;%2&quot; on the &quot;%3&quot; page of &quot;%4&quot; &gt; &quot;%5&quot;; then &quot;%6&quot; in the &quot;%7&quot; menu writes the report. Or install a printer and choose it with &quot;%8&quot;.</source>
        <translation>Es ist kein Drucker installiert. Um eine PDF-Datei zu erstellen, kreuzen Sie &quot;%1&quot; unter &quot;%2&quot; auf der Seite &quot;%3&quot; von &quot;%4&quot; &gt; &quot;%5&quot; an; danach schreibt &quot;%6&quot; im Menü &quot;%7&quot; den Bericht. Oder installieren Sie einen Drucker und wählen Sie ihn unter &quot;%8&quot;.</translation>
    </message>
    <message>
        <source>The PDF file &quot;%1&quot; could not be written.</source>
        <translation>Die PDF-Datei &quot;%1&quot; konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TReportTab</name>
    <message>
        <source>Wells...</source>
        <translation>Brunnen...</translation>
    </message>
    <message>
        <source>Trend Analysis...</source>
        <translation>Trendanalyse...</translation>
    </message>
    <message>
        <source>Analysis...</source>
        <translation>Auswertung...</translation>
    </message>
    <message>
        <source>200 %</source>
        <translation>200 %</translation>
    </message>
    <message>
        <source>150 %</source>
        <translation>150 %</translation>
    </message>
    <message>
        <source>125 %</source>
        <translation>125 %</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>75 %</source>
        <translation>75 %</translation>
    </message>
    <message>
        <source>50 %</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>25 %</source>
        <translation>25 %</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Print Preview Zoom</source>
        <translation>Zoom der Druckvorschau</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>Schrift vergrößern</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>Schrift verkleinern</translation>
    </message>
    <message>
        <source>Increase row height</source>
        <translation>Zeilenhöhe vergrößern</translation>
    </message>
    <message>
        <source>Decrease row height</source>
        <translation>Zeilenhöhe verkleinern</translation>
    </message>
    <message>
        <source>Page Header...</source>
        <translation>Seitenkopf...</translation>
    </message>
    <message>
        <source>Barometric effects...</source>
        <translation>Barometrische Effekte...</translation>
    </message>
    <message>
        <source>Analyses Results...</source>
        <translation>Auswertungsergebnisse...</translation>
    </message>
    <message>
        <source>Lugeon Tests Summary...</source>
        <translation>Übersicht der Lugeon-Tests...</translation>
    </message>
    <message>
        <source>Water Level Data...</source>
        <translation>Wasserstandsdaten...</translation>
    </message>
    <message>
        <source>Discharge Data...</source>
        <translation>Förderratendaten...</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Collapse all</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Keine auswählen</translation>
    </message>
    <message>
        <source>Zoom|Show full page</source>
        <translation>Zoom|Ganze Seite zeigen</translation>
    </message>
    <message>
        <source>Zoom|Zoom to page width</source>
        <translation>Zoom|Auf Seitenbreite zoomen</translation>
    </message>
    <message>
        <source>Set company name and page margins</source>
        <translation>Firmenname und Seitenränder festlegen</translation>
    </message>
    <message>
        <source>Report Titles</source>
        <translation>Berichtstitel</translation>
    </message>
    <message>
        <source>Select printouts</source>
        <translation>Ausdrucke wählen</translation>
    </message>
</context>
<context>
    <name>TReportTree</name>
    <message>
        <source>Measurements</source>
        <translation>Messwerte</translation>
    </message>
    <message>
        <source>Analysis Graphs</source>
        <translation>Auswertungsdiagramme</translation>
    </message>
    <message>
        <source>Analysis Table</source>
        <translation>Auswertungstabelle</translation>
    </message>
    <message>
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Trend Analysis</source>
        <translation>Trendanalyse</translation>
    </message>
    <message>
        <source>Barometric Data</source>
        <translation>Luftdruckdaten</translation>
    </message>
    <message>
        <source>Site Plan</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Wells</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>Lugeon Test</source>
        <translation>Lugeon-Test</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
</context>
<context>
    <name>TShapeWriter</name>
    <message>
        <source>Cannot create the shapefile &quot;%1&quot;.</source>
        <translation>Die Shape-Datei &quot;%1&quot; kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot create the attribute table of &quot;%1&quot;.</source>
        <translation>Die Attributtabelle von &quot;%1&quot; kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot write the attribute table of &quot;%1&quot;.</source>
        <translation>Die Attributtabelle von &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot write the shapefile &quot;%1&quot;.</source>
        <translation>Die Shape-Datei &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TShell</name>
    <message>
        <source>No mail program could be started. Write to %1.</source>
        <translation>Es konnte kein E-Mail-Programm gestartet werden. Schreiben Sie an %1.</translation>
    </message>
    <message>
        <source>No web browser could be started. The address is %1.</source>
        <translation>Es konnte kein Webbrowser gestartet werden. Die Adresse lautet %1.</translation>
    </message>
    <message>
        <source>No file manager could be started. The folder is &quot;%1&quot;.</source>
        <translation>Es konnte keine Dateiverwaltung gestartet werden. Der Ordner ist &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No program could be started to open the file &quot;%1&quot;.</source>
        <translation>Es konnte kein Programm zum Öffnen der Datei &quot;%1&quot; gestartet werden.</translation>
    </message>
</context>
<context>
    <name>TSkinDlg</name>
    <message>
        <source>Considering skin factor</source>
        <translation>Skin-Faktor berücksichtigen</translation>
    </message>
    <message>
        <source>Splitting CD into skin factor and wellbore storage</source>
        <translation>CD in Skin-Faktor und Brunnenspeicherung aufteilen</translation>
    </message>
    <message>
        <source>The parameter CD can be split into skin factor σ and wellbore storage.</source>
        <translation>Der Parameter CD lässt sich in den Skin-Faktor σ und die Brunnenspeicherung aufteilen.</translation>
    </message>
    <message>
        <source>Wellbore storage only, no skin effect</source>
        <translation>Nur Brunnenspeicherung, kein Skin-Effekt</translation>
    </message>
    <message>
        <source>Calculate skin factor</source>
        <translation>Skin-Faktor berechnen</translation>
    </message>
    <message>
        <source>Calculate Wellbore Storage</source>
        <translation>Brunnenspeicherung berechnen</translation>
    </message>
    <message>
        <source>Dimensionless Wellbore Storage CD(A)</source>
        <translation>Dimensionslose Brunnenspeicherung CD(A)</translation>
    </message>
    <message>
        <source>Skin factor (-5 - 20)</source>
        <translation>Skin-Faktor (-5 - 20)</translation>
    </message>
    <message>
        <source>Show in Report</source>
        <translation>Im Bericht zeigen</translation>
    </message>
    <message>
        <source>Skin factor: %1</source>
        <translation>Skin-Faktor: %1</translation>
    </message>
    <message>
        <source>Skin Factor: Error, no handler</source>
        <translation>Skin-Faktor: Fehler, keine Berechnung verfügbar</translation>
    </message>
    <message>
        <source>Skin Factor: not evaluated</source>
        <translation>Skin-Faktor: nicht berechnet</translation>
    </message>
    <message>
        <source>CD(A): %1</source>
        <translation>CD(A): %1</translation>
    </message>
    <message>
        <source>CD(A): Error, no handler</source>
        <translation>CD(A): Fehler, keine Berechnung verfügbar</translation>
    </message>
    <message>
        <source>CD(A): not evaluated</source>
        <translation>CD(A): nicht berechnet</translation>
    </message>
</context>
<context>
    <name>TSlugtest</name>
    <message>
        <source>Slug Test - Water Level Data</source>
        <translation>Slug-Test - Wasserstandsdaten</translation>
    </message>
    <message>
        <source>Invalid Result</source>
        <translation>Ungültiges Ergebnis</translation>
    </message>
    <message>
        <source>The slug volume is not valid.</source>
        <translation>Das Slug-Volumen ist ungültig.</translation>
    </message>
    <message>
        <source>The length of the desaturated sand pack exceeds the theoretical head change.</source>
        <translation>Die Länge der entwässerten Filterkiesschüttung übersteigt die theoretische anfängliche Spiegeländerung.</translation>
    </message>
    <message>
        <source>Please check slug volume, line fit and well geometry.</source>
        <translation>Bitte prüfen Sie Slug-Volumen, Geradenanpassung und Brunnengeometrie.</translation>
    </message>
    <message>
        <source>The specific yield cannot be computed from the slug volume, the fit line and the radii of the screen and the borehole.</source>
        <translation>Die spezifische Ergiebigkeit lässt sich aus Slug-Volumen, Ausgleichsgerade und den Radien von Filter und Bohrloch nicht berechnen.</translation>
    </message>
    <message>
        <source>The specific yield of the sand pack (%1 %) does not lie between 0 and 100 %.</source>
        <translation>Die spezifische Ergiebigkeit der Filterkiesschüttung (%1 %) liegt nicht zwischen 0 und 100 %.</translation>
    </message>
    <message>
        <source>Please set the Test Well for the Slug Test!</source>
        <translation>Bitte legen Sie den Versuchsbrunnen des Slug-Tests fest!</translation>
    </message>
    <message>
        <source>Select the test well in the wells table on the slug test tab.</source>
        <translation>Wählen Sie den Versuchsbrunnen in der Brunnentabelle auf der Seite des Slug-Tests.</translation>
    </message>
    <message>
        <source>Please enter the value in the wells table on the slug test tab.</source>
        <translation>Bitte geben Sie den Wert in der Brunnentabelle auf der Seite des Slug-Tests ein.</translation>
    </message>
    <message>
        <source>Borehole radius of &quot;%s&quot; missing</source>
        <translation>Bohrlochradius von &quot;%s&quot; fehlt</translation>
    </message>
    <message>
        <source>Screen radius of &quot;%s&quot; missing</source>
        <translation>Filterradius von &quot;%s&quot; fehlt</translation>
    </message>
</context>
<context>
    <name>TStartPage</name>
    <message>
        <source>Welcome to Ravelin</source>
        <translation>Willkommen bei Ravelin</translation>
    </message>
    <message>
        <source>Create a new Ravelin project</source>
        <translation>Neues Ravelin-Projekt anlegen</translation>
    </message>
    <message>
        <source>Start a new project to analyze pumping or slug tests</source>
        <translation>Ein neues Projekt beginnen, um Pump- oder Slug-Tests auszuwerten</translation>
    </message>
    <message>
        <source>Open other project...</source>
        <translation>Anderes Projekt öffnen...</translation>
    </message>
    <message>
        <source>Browse for a file on your computer</source>
        <translation>Eine Datei auf Ihrem Computer suchen</translation>
    </message>
    <message>
        <source>Website of Ravelin</source>
        <translation>Webseite von Ravelin</translation>
    </message>
    <message>
        <source>Visit the website of Ravelin in the Internet</source>
        <translation>Die Webseite von Ravelin im Internet besuchen</translation>
    </message>
    <message>
        <source>Create Pumping Test</source>
        <translation>Pumpversuch anlegen</translation>
    </message>
    <message>
        <source>Create Slug Test</source>
        <translation>Slug-Test anlegen</translation>
    </message>
    <message>
        <source>Create Lugeon Test</source>
        <translation>Lugeon-Test anlegen</translation>
    </message>
    <message>
        <source>A new project starts with:</source>
        <translation>Ein neues Projekt beginnt mit:</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Zuletzt verwendete Projekte</translation>
    </message>
    <message>
        <source>Example Projects</source>
        <translation>Beispielprojekte</translation>
    </message>
    <message>
        <source>Hide example projects</source>
        <translation>Beispielprojekte ausblenden</translation>
    </message>
    <message>
        <source>Show example projects</source>
        <translation>Beispielprojekte anzeigen</translation>
    </message>
</context>
<context>
    <name>TStream</name>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
</context>
<context>
    <name>TSurferScript</name>
    <message>
        <source>The script host &quot;%1&quot; was not found. Choose the program under &quot;Configure Surfer Script...&quot;.</source>
        <translation>Das Skriptprogramm &quot;%1&quot; wurde nicht gefunden. Wählen Sie das Programm unter &quot;Surfer-Skript konfigurieren...&quot;.</translation>
    </message>
    <message>
        <source>The data file &quot;%1&quot; was not found.</source>
        <translation>Die Datendatei &quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The script host &quot;%1&quot; could not be started.</source>
        <translation>Das Skriptprogramm &quot;%1&quot; konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>TTTestDetails</name>
    <message>
        <source>t-Test Details</source>
        <translation>t-Test-Details</translation>
    </message>
    <message>
        <source>Confidence Interval for t-Test [%]:</source>
        <translation>Konfidenzintervall für den t-Test [%]:</translation>
    </message>
    <message>
        <source>Degrees of Freedom:</source>
        <translation>Freiheitsgrade:</translation>
    </message>
    <message>
        <source>t-Test Result:</source>
        <translation>Ergebnis des t-Tests:</translation>
    </message>
    <message>
        <source>Critical Value:</source>
        <translation>Kritischer Wert:</translation>
    </message>
    <message>
        <source>Pearson Correlation Coefficient:</source>
        <translation>Korrelationskoeffizient nach Pearson:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TTest</name>
    <message>
        <source>%1 %2 (drawdown %3 %4)</source>
        <translation>%1 %2 (Absenkung %3 %4)</translation>
    </message>
    <message>
        <source>[Warning] The fit leaves out the discharge - water level pair %1: its level lies at or above the static water level and gives no drawdown.</source>
        <translation>[Warnung] Die Anpassung lässt das Förderrate-Wasserstand-Paar %1 aus: sein Wasserstand liegt auf oder über dem Ruhewasserspiegel und ergibt keine Absenkung.</translation>
    </message>
    <message>
        <source>[Warning] The fit leaves out the discharge - water level pairs %1: their levels lie at or above the static water level and give no drawdown.</source>
        <translation>[Warnung] Die Anpassung lässt die Förderrate-Wasserstand-Paare %1 aus: ihre Wasserstände liegen auf oder über dem Ruhewasserspiegel und ergeben keine Absenkung.</translation>
    </message>
    <message>
        <source>[Error] - the least-squares line through the points gives %1 = %2: a negative well-loss coefficient is not physical (the drawdown would fall as the discharge rises). B and C keep their values; check the discharge - water level pairs.</source>
        <translation>[Fehler] - die Ausgleichsgerade durch die Punkte ergibt %1 = %2: ein negativer Brunnenverlust-Koeffizient ist physikalisch nicht möglich (die Absenkung würde mit steigender Förderrate fallen). B und C behalten ihre Werte; prüfen Sie die Wertepaare Förderrate - Wasserstand.</translation>
    </message>
    <message>
        <source>Bar. Eff. (BE)</source>
        <translation>Bar. Eff. (BE)</translation>
    </message>
    <message>
        <source>A value for the Barometric Efficiency (BE) has not yet been specified. Do you want to enter or calculate BE now?</source>
        <translation>Für die barometrische Effizienz (BE) wurde noch kein Wert angegeben. Möchten Sie BE jetzt eingeben oder berechnen?</translation>
    </message>
    <message>
        <source>Is the value for BE known? If not, select &lt;No&gt; and a calculation tool will open.</source>
        <translation>Ist der Wert für BE bekannt? Wenn nicht, wählen Sie &lt;Nein&gt;, dann öffnet sich ein Werkzeug zur Berechnung.</translation>
    </message>
    <message>
        <source>BE (between %f and %f):</source>
        <translation>BE (zwischen %f und %f):</translation>
    </message>
    <message>
        <source>Enter Barometric Efficiency (BE)</source>
        <translation>Barometrische Effizienz (BE) eingeben</translation>
    </message>
    <message>
        <source>Enter a custom title or leave the field blank to use the standard text</source>
        <translation>Geben Sie einen eigenen Titel ein oder lassen Sie das Feld leer, um den Standardtext zu verwenden</translation>
    </message>
    <message>
        <source>Analysis Report Title</source>
        <translation>Titel des Auswertungsberichts</translation>
    </message>
    <message>
        <source>Water Level Data Report Title</source>
        <translation>Titel des Berichts der Wasserstandsdaten</translation>
    </message>
    <message>
        <source>Not enough data points for statistics!</source>
        <translation>Nicht genug Datenpunkte für die Statistik!</translation>
    </message>
    <message>
        <source>[Error] - not enough data points to fit</source>
        <translation>[Fehler] - zu wenige Datenpunkte für die Anpassung</translation>
    </message>
    <message>
        <source>[Message] %1 data rows of %2 with a missing or infinite value were left out of the fit.</source>
        <translation>[Meldung] %1 Datenzeilen von %2 mit einem fehlenden oder unendlichen Wert wurden bei der Anpassung ausgelassen.</translation>
    </message>
    <message>
        <source>Error: Cannot Fit - All parameters are locked. Unlock at least one.</source>
        <translation>Fehler: Anpassung nicht möglich - alle Parameter sind gesperrt. Entsperren Sie mindestens einen.</translation>
    </message>
    <message>
        <source>[Warning] Automatic Fit for %1 did not succeed, held on a limit: %2. Widen the range (Edit range...) or choose another method.</source>
        <translation>[Warnung] Die automatische Anpassung für %1 ist nicht gelungen, sie wurde an einer Grenze gehalten: %2. Erweitern Sie den Bereich (Bereich...) oder wählen Sie ein anderes Verfahren.</translation>
    </message>
    <message>
        <source>[Warning] Automatic Fit for %1 did not succeed. Adjust starting parameters.</source>
        <translation>[Warnung] Die automatische Anpassung für %1 ist nicht gelungen. Passen Sie die Startparameter an.</translation>
    </message>
    <message>
        <source>[Message] Automatic Fit for %1 succeeded after %2 iterations.
&#xd;%3 h %4 min %5 sec %6 msec</source>
        <translation>[Meldung] Die automatische Anpassung für %1 ist nach %2 Iterationen gelungen.
&#xd;%3 h %4 min %5 s %6 ms</translation>
    </message>
    <message>
        <source>[Warning] Automatic Fit for %1 ended on a limit after %2 iterations: %3. The curve is the best the limits allow, not a fit to the data: widen the range (Edit range...) or choose another method.</source>
        <translation>[Warnung] Die automatische Anpassung für %1 endete nach %2 Iterationen an einer Grenze: %3. Die Kurve ist die beste, die die Grenzen zulassen, keine Anpassung an die Daten: erweitern Sie den Bereich (Bereich...) oder wählen Sie ein anderes Verfahren.</translation>
    </message>
    <message>
        <source>%1 = %2, its lower limit</source>
        <translation>%1 = %2, seine untere Grenze</translation>
    </message>
    <message>
        <source>%1 = %2, its upper limit</source>
        <translation>%1 = %2, seine obere Grenze</translation>
    </message>
    <message>
        <source>[Error] - every drawdown of %1 in use is 0 or below (the water level rose or stayed): the method describes a drawdown and has nothing to fit. Check the static level and the water levels of %1.</source>
        <translation>[Fehler] - jede verwendete Absenkung von %1 ist 0 oder kleiner (der Wasserstand stieg oder blieb gleich): das Verfahren beschreibt eine Absenkung und hat nichts anzupassen. Prüfen Sie den Ruhewasserspiegel und die Wasserstände von %1.</translation>
    </message>
</context>
<context>
    <name>TTestHeaders</name>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Test Conducted by:</source>
        <translation>Versuch durchgeführt von:</translation>
    </message>
    <message>
        <source>Test Date:</source>
        <translation>Versuchsdatum:</translation>
    </message>
    <message>
        <source>Aquifer Thickness:</source>
        <translation>Mächtigkeit des Grundwasserleiters:</translation>
    </message>
    <message>
        <source>Scenario Performed by</source>
        <translation>Szenario erstellt von</translation>
    </message>
    <message>
        <source>Analysis Performed by</source>
        <translation>Ausgewertet von</translation>
    </message>
    <message>
        <source>Scenario Date</source>
        <translation>Datum des Szenarios</translation>
    </message>
    <message>
        <source>Analysis Date</source>
        <translation>Datum der Auswertung</translation>
    </message>
    <message>
        <source>Lithology:</source>
        <translation>Lithologie:</translation>
    </message>
    <message>
        <source>Scale 1:</source>
        <translation>Maßstab 1:</translation>
    </message>
    <message>
        <source>Origin [%s] X: %s  Y: %s</source>
        <translation>Ursprung [%s] X: %s  Y: %s</translation>
    </message>
</context>
<context>
    <name>TTestsNavigation</name>
    <message>
        <source>Wells</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>Discharge rates</source>
        <translation>Förderraten</translation>
    </message>
    <message>
        <source>Water level measurements</source>
        <translation>Wasserstandsmessungen</translation>
    </message>
    <message>
        <source>Analyses</source>
        <translation>Auswertungen</translation>
    </message>
    <message>
        <source>Additional tasks</source>
        <translation>Weitere Aufgaben</translation>
    </message>
    <message>
        <source>Pumping Tests</source>
        <translation>Pumpversuche</translation>
    </message>
    <message>
        <source>Slug Tests</source>
        <translation>Slug-Tests</translation>
    </message>
    <message>
        <source>Lugeon Test</source>
        <translation>Lugeon-Test</translation>
    </message>
    <message>
        <source> - No Testwell assigned</source>
        <translation> - Kein Testbrunnen zugeordnet</translation>
    </message>
    <message>
        <source>Scenarios</source>
        <translation>Szenarien</translation>
    </message>
    <message>
        <source>The discharge rate must be greater than 0.</source>
        <translation>Die Förderrate muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Please specify a pumping rate for %1.</source>
        <translation>Bitte geben Sie eine Förderrate für %1 an.</translation>
    </message>
    <message>
        <source>Please specify a constant pumping rate for %1.</source>
        <translation>Bitte geben Sie eine konstante Förderrate für %1 an.</translation>
    </message>
    <message>
        <source>Do you want to delete the test %1?</source>
        <translation>Möchten Sie den Versuch %1 löschen?</translation>
    </message>
    <message>
        <source>Delete Test</source>
        <translation>Versuch löschen</translation>
    </message>
    <message>
        <source>Do you want to delete this analysis?</source>
        <translation>Möchten Sie diese Auswertung löschen?</translation>
    </message>
    <message>
        <source>Delete Analysis</source>
        <translation>Auswertung löschen</translation>
    </message>
    <message>
        <source>Site Plan</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Pumping Test</source>
        <translation>Pumpversuch</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Förderrate</translation>
    </message>
    <message>
        <source>Water Levels</source>
        <translation>Wasserstände</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>Slug Test</source>
        <translation>Slug-Test</translation>
    </message>
    <message>
        <source>Water Level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source> Data</source>
        <translation> Daten</translation>
    </message>
    <message>
        <source>Please specify at least one pumping well for the test in the wells grid!</source>
        <translation>Bitte geben Sie in der Brunnentabelle mindestens einen Förderbrunnen für den Versuch an!</translation>
    </message>
    <message>
        <source>Tests which include a horizontal well are possible only with a single pumping well</source>
        <translation>Versuche mit einem Horizontalbrunnen sind nur mit einem einzigen Förderbrunnen möglich</translation>
    </message>
    <message>
        <source>Please set the Test Well for the Slug Test!</source>
        <translation>Bitte legen Sie den Testbrunnen des Slug-Tests fest!</translation>
    </message>
    <message>
        <source>The value for aquifer thickness must be greater than 0. Leave the field blank to continue without a thickness.</source>
        <translation>Die Mächtigkeit des Grundwasserleiters muss größer als 0 sein. Lassen Sie das Feld leer, um ohne Mächtigkeit fortzufahren.</translation>
    </message>
    <message>
        <source>The Barometric Efficiency (BE) is not within the acceptable range of 0.1 to 0.9. Leave the field blank to continue without a BE value.</source>
        <translation>Die barometrische Effizienz (BE) liegt nicht im zulässigen Bereich von 0.1 bis 0.9. Lassen Sie das Feld leer, um ohne BE-Wert fortzufahren.</translation>
    </message>
    <message>
        <source>Prediction</source>
        <translation>Prognose</translation>
    </message>
    <message>
        <source>Row %1 of the discharge rates of %2 (time %3) holds %4 %5.</source>
        <translation>Zeile %1 der Förderraten von %2 (Zeit %3) enthält %4 %5.</translation>
    </message>
    <message>
        <source>The constant rate of %1 is %2 %3.</source>
        <translation>Die konstante Förderrate von %1 ist %2 %3.</translation>
    </message>
    <message>
        <source>Please specify a pumping rate for %1: row %2 (time %3) has none.</source>
        <translation>Bitte geben Sie eine Förderrate für %1 an: Zeile %2 (Zeit %3) hat keine.</translation>
    </message>
</context>
<context>
    <name>TTimeEdit</name>
    <message>
        <source>&quot;%1&quot; is not a valid time of day. The time stays %2.</source>
        <translation>„%1“ ist keine gültige Uhrzeit. Die Uhrzeit bleibt %2.</translation>
    </message>
</context>
<context>
    <name>TTrendCorrection</name>
    <message>
        <source>t-Test Result: No t-test possible with only 2 data points</source>
        <translation>Ergebnis des t-Tests: Mit nur 2 Datenpunkten ist kein t-Test möglich</translation>
    </message>
    <message>
        <source>t-Test Result: </source>
        <translation>Ergebnis des t-Tests: </translation>
    </message>
    <message>
        <source>Trend is significant</source>
        <translation>Der Trend ist signifikant</translation>
    </message>
    <message>
        <source>Trend is not significant</source>
        <translation>Der Trend ist nicht signifikant</translation>
    </message>
    <message>
        <source>Confidence Interval for t-Test [%]: </source>
        <translation>Konfidenzintervall des t-Tests [%]: </translation>
    </message>
    <message>
        <source>Degrees of Freedom: </source>
        <translation>Freiheitsgrade: </translation>
    </message>
    <message>
        <source>Critical Value: </source>
        <translation>Kritischer Wert: </translation>
    </message>
    <message>
        <source>Pearson Correlation Coefficient: </source>
        <translation>Korrelationskoeffizient nach Pearson: </translation>
    </message>
</context>
<context>
    <name>TTypecurve</name>
    <message>
        <source>No model selected</source>
        <translation>Kein Modell ausgewählt</translation>
    </message>
    <message>
        <source>Choose a label position and a line style.</source>
        <translation>Wählen Sie eine Beschriftungsposition und eine Linienart.</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a valid floating point value.</source>
        <translation>%1: &apos;%2&apos; ist keine gültige Gleitkommazahl.</translation>
    </message>
</context>
<context>
    <name>TVXColorBox</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Purpur</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Limettengrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Wasserblau</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>MoneyGreen</source>
        <translation>Dollargrün</translation>
    </message>
    <message>
        <source>SkyBlue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Creme</translation>
    </message>
    <message>
        <source>MedGray</source>
        <translation>Mittelgrau</translation>
    </message>
    <message>
        <source>AliceBlue</source>
        <translation>Aliceblau</translation>
    </message>
    <message>
        <source>AntiqueWhite</source>
        <translation>Antikweiß</translation>
    </message>
    <message>
        <source>Aquamarine</source>
        <translation>Aquamarinblau</translation>
    </message>
    <message>
        <source>Azure</source>
        <translation>Azurblau</translation>
    </message>
    <message>
        <source>Beige</source>
        <translation>Beige</translation>
    </message>
    <message>
        <source>Bisque</source>
        <translation>Biskuit</translation>
    </message>
    <message>
        <source>BlanchedAlmond</source>
        <translation>Mandelweiß</translation>
    </message>
    <message>
        <source>BlueViolet</source>
        <translation>Blauviolett</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>BurlyWood</source>
        <translation>Holzbraun</translation>
    </message>
    <message>
        <source>CadetBlue</source>
        <translation>Kadettenblau</translation>
    </message>
    <message>
        <source>Chartreuse</source>
        <translation>Chartreusegrün</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Schokoladenbraun</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Korallenrot</translation>
    </message>
    <message>
        <source>CornflowerBlue</source>
        <translation>Kornblumenblau</translation>
    </message>
    <message>
        <source>Cornsilk</source>
        <translation>Maisseide</translation>
    </message>
    <message>
        <source>Crimson</source>
        <translation>Karmesinrot</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>DarkBlue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>DarkCyan</source>
        <translation>Dunkelcyan</translation>
    </message>
    <message>
        <source>DarkGoldenrod</source>
        <translation>Dunkles Goldrutengelb</translation>
    </message>
    <message>
        <source>DarkGray</source>
        <translation>Dunkelgrau</translation>
    </message>
    <message>
        <source>DarkGreen</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>DarkKhaki</source>
        <translation>Dunkelkhaki</translation>
    </message>
    <message>
        <source>DarkMagenta</source>
        <translation>Dunkelmagenta</translation>
    </message>
    <message>
        <source>DarkOliveGreen</source>
        <translation>Dunkles Olivgrün</translation>
    </message>
    <message>
        <source>DarkOrange</source>
        <translation>Dunkelorange</translation>
    </message>
    <message>
        <source>DarkOrchid</source>
        <translation>Dunkle Orchidee</translation>
    </message>
    <message>
        <source>DarkRed</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>DarkSalmon</source>
        <translation>Dunkles Lachsrot</translation>
    </message>
    <message>
        <source>DarkSeaGreen</source>
        <translation>Dunkles Seegrün</translation>
    </message>
    <message>
        <source>DarkSlateBlue</source>
        <translation>Dunkles Schieferblau</translation>
    </message>
    <message>
        <source>DarkSlateGray</source>
        <translation>Dunkles Schiefergrau</translation>
    </message>
    <message>
        <source>DarkTurquoise</source>
        <translation>Dunkeltürkis</translation>
    </message>
    <message>
        <source>DarkViolet</source>
        <translation>Dunkelviolett</translation>
    </message>
    <message>
        <source>DeepPink</source>
        <translation>Tiefrosa</translation>
    </message>
    <message>
        <source>DeepSkyBlue</source>
        <translation>Tiefes Himmelblau</translation>
    </message>
    <message>
        <source>DimGray</source>
        <translation>Trübes Grau</translation>
    </message>
    <message>
        <source>DodgerBlue</source>
        <translation>Dodgerblau</translation>
    </message>
    <message>
        <source>FireBrick</source>
        <translation>Backsteinrot</translation>
    </message>
    <message>
        <source>FloralWhite</source>
        <translation>Blütenweiß</translation>
    </message>
    <message>
        <source>ForestGreen</source>
        <translation>Waldgrün</translation>
    </message>
    <message>
        <source>Gainsboro</source>
        <translation>Gainsboro</translation>
    </message>
    <message>
        <source>GhostWhite</source>
        <translation>Geisterweiß</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Goldenrod</source>
        <translation>Goldrutengelb</translation>
    </message>
    <message>
        <source>GreenYellow</source>
        <translation>Grüngelb</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Honigmelone</translation>
    </message>
    <message>
        <source>HotPink</source>
        <translation>Leuchtendes Rosa</translation>
    </message>
    <message>
        <source>IndianRed</source>
        <translation>Indischrot</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Elfenbein</translation>
    </message>
    <message>
        <source>Khaki</source>
        <translation>Khaki</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>LavenderBlush</source>
        <translation>Lavendelrosa</translation>
    </message>
    <message>
        <source>LawnGreen</source>
        <translation>Rasengrün</translation>
    </message>
    <message>
        <source>LemonChiffon</source>
        <translation>Zitronencreme</translation>
    </message>
    <message>
        <source>LightBlue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>LightCoral</source>
        <translation>Helles Korallenrot</translation>
    </message>
    <message>
        <source>LightCyan</source>
        <translation>Hellcyan</translation>
    </message>
    <message>
        <source>LightGoldenrodYellow</source>
        <translation>Helles Goldrutengelb</translation>
    </message>
    <message>
        <source>LightGray</source>
        <translation>Hellgrau</translation>
    </message>
    <message>
        <source>LightGreen</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>LightPink</source>
        <translation>Hellrosa</translation>
    </message>
    <message>
        <source>LightSalmon</source>
        <translation>Helles Lachsrot</translation>
    </message>
    <message>
        <source>LightSeaGreen</source>
        <translation>Helles Seegrün</translation>
    </message>
    <message>
        <source>LightSkyBlue</source>
        <translation>Helles Himmelblau</translation>
    </message>
    <message>
        <source>LightSlateGray</source>
        <translation>Helles Schiefergrau</translation>
    </message>
    <message>
        <source>LightSteelBlue</source>
        <translation>Helles Stahlblau</translation>
    </message>
    <message>
        <source>LightYellow</source>
        <translation>Hellgelb</translation>
    </message>
    <message>
        <source>LimeGreen</source>
        <translation>Limonengrün</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>Leinen</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>MediumAquamarine</source>
        <translation>Mittleres Aquamarinblau</translation>
    </message>
    <message>
        <source>MediumBlue</source>
        <translation>Mittelblau</translation>
    </message>
    <message>
        <source>MediumOrchid</source>
        <translation>Mittlere Orchidee</translation>
    </message>
    <message>
        <source>MediumPurple</source>
        <translation>Mittleres Lila</translation>
    </message>
    <message>
        <source>MediumSeaGreen</source>
        <translation>Mittleres Seegrün</translation>
    </message>
    <message>
        <source>MediumSlateBlue</source>
        <translation>Mittleres Schieferblau</translation>
    </message>
    <message>
        <source>MediumSpringGreen</source>
        <translation>Mittleres Frühlingsgrün</translation>
    </message>
    <message>
        <source>MediumTurquoise</source>
        <translation>Mitteltürkis</translation>
    </message>
    <message>
        <source>MediumVioletRed</source>
        <translation>Mittleres Violettrot</translation>
    </message>
    <message>
        <source>MidnightBlue</source>
        <translation>Mitternachtsblau</translation>
    </message>
    <message>
        <source>MintCream</source>
        <translation>Minzcreme</translation>
    </message>
    <message>
        <source>MistyRose</source>
        <translation>Altrosa</translation>
    </message>
    <message>
        <source>Moccasin</source>
        <translation>Mokassin</translation>
    </message>
    <message>
        <source>NavajoWhite</source>
        <translation>Navajoweiß</translation>
    </message>
    <message>
        <source>OldLace</source>
        <translation>Spitzenweiß</translation>
    </message>
    <message>
        <source>OliveDrab</source>
        <translation>Olivgraubraun</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>OrangeRed</source>
        <translation>Orangerot</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orchidee</translation>
    </message>
    <message>
        <source>PaleGoldenrod</source>
        <translation>Blasses Goldrutengelb</translation>
    </message>
    <message>
        <source>PaleGreen</source>
        <translation>Blassgrün</translation>
    </message>
    <message>
        <source>PaleTurquoise</source>
        <translation>Blasstürkis</translation>
    </message>
    <message>
        <source>PaleVioletRed</source>
        <translation>Blasses Violettrot</translation>
    </message>
    <message>
        <source>PapayaWhip</source>
        <translation>Papayacreme</translation>
    </message>
    <message>
        <source>PeachPuff</source>
        <translation>Pfirsich</translation>
    </message>
    <message>
        <source>Peru</source>
        <translation>Peru</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Pflaume</translation>
    </message>
    <message>
        <source>PowderBlue</source>
        <translation>Taubenblau</translation>
    </message>
    <message>
        <source>RosyBrown</source>
        <translation>Rosenholz</translation>
    </message>
    <message>
        <source>RoyalBlue</source>
        <translation>Königsblau</translation>
    </message>
    <message>
        <source>SaddleBrown</source>
        <translation>Sattelbraun</translation>
    </message>
    <message>
        <source>Salmon</source>
        <translation>Lachsrot</translation>
    </message>
    <message>
        <source>SandyBrown</source>
        <translation>Sandbraun</translation>
    </message>
    <message>
        <source>SeaGreen</source>
        <translation>Seegrün</translation>
    </message>
    <message>
        <source>Seashell</source>
        <translation>Muschelweiß</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>Siena</translation>
    </message>
    <message>
        <source>SlateBlue</source>
        <translation>Schieferblau</translation>
    </message>
    <message>
        <source>SlateGray</source>
        <translation>Schiefergrau</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Schneeweiß</translation>
    </message>
    <message>
        <source>SpringGreen</source>
        <translation>Frühlingsgrün</translation>
    </message>
    <message>
        <source>SteelBlue</source>
        <translation>Stahlblau</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Hautfarben</translation>
    </message>
    <message>
        <source>Thistle</source>
        <translation>Distel</translation>
    </message>
    <message>
        <source>Tomato</source>
        <translation>Tomatenrot</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Wheat</source>
        <translation>Weizen</translation>
    </message>
    <message>
        <source>WhiteSmoke</source>
        <translation>Rauchweiß</translation>
    </message>
    <message>
        <source>YellowGreen</source>
        <translation>Gelbgrün</translation>
    </message>
</context>
<context>
    <name>TVXTileServer</name>
    <message>
        <source>Map made from OpenStreetMap data</source>
        <translation>Karte hergestellt aus OpenStreetMap-Daten</translation>
    </message>
    <message>
        <source>The map area needs %1 map tiles at detail level %2; at most %3 tiles can be loaded at once. Choose a lower detail level or a smaller map.</source>
        <translation>Der Kartenausschnitt braucht %1 Kacheln in Zoomstufe %2; höchstens %3 Kacheln können auf einmal geladen werden. Wählen Sie eine niedrigere Zoomstufe oder einen kleineren Ausschnitt.</translation>
    </message>
</context>
<context>
    <name>TWaterlevelPage</name>
    <message>
        <source>required</source>
        <translation>erforderlich</translation>
    </message>
    <message>
        <source>distance from the middle of the horizontal well along the length axis</source>
        <translation>Abstand von der Mitte des Horizontalbrunnens entlang der Längsachse</translation>
    </message>
    <message>
        <source>Wells</source>
        <translation>Brunnen</translation>
    </message>
    <message>
        <source>Time - Water Level (TOC)</source>
        <translation>Zeit - Wasserstand (ROK)</translation>
    </message>
    <message>
        <source>Time - Drawdown</source>
        <translation>Zeit - Absenkung</translation>
    </message>
    <message>
        <source>Time - Water Level (AMSL)</source>
        <translation>Zeit - Wasserstand (ü. NN)</translation>
    </message>
    <message>
        <source>Time - Water Level (Bench)</source>
        <translation>Zeit - Wasserstand (Festpunkt)</translation>
    </message>
    <message>
        <source>Reference system</source>
        <translation>Bezugssystem</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Drawdown</source>
        <translation>Absenkung</translation>
    </message>
    <message>
        <source>WL at t=0 [%s]</source>
        <translation>Wasserstand bei t=0 [%s]</translation>
    </message>
    <message>
        <source>Change in WL [%s]</source>
        <translation>Änderung des Wasserstands [%s]</translation>
    </message>
    <message>
        <source>Measurement point [%s]</source>
        <translation>Messpunkt [%s]</translation>
    </message>
    <message>
        <source>Static Water Elev [%s]</source>
        <translation>Ruhewasserspiegelhöhe [%s]</translation>
    </message>
    <message>
        <source>Static WL [%s]</source>
        <translation>Ruhewasserstand [%s]</translation>
    </message>
    <message>
        <source>TOC = %.2f [%s]</source>
        <translation>ROK = %.2f [%s]</translation>
    </message>
    <message>
        <source>Static Water Level</source>
        <translation>Ruhewasserstand</translation>
    </message>
    <message>
        <source>Please enter a value for the static water level [%s] first:</source>
        <translation>Bitte zuerst einen Wert für den Ruhewasserstand [%s] eingeben:</translation>
    </message>
    <message>
        <source>Time shift</source>
        <translation>Zeitverschiebung</translation>
    </message>
    <message>
        <source>Time value to add</source>
        <translation>Zu addierender Zeitwert</translation>
    </message>
    <message>
        <source>(negative value subtracts) [%s]:</source>
        <translation>(ein negativer Wert wird abgezogen) [%s]:</translation>
    </message>
    <message>
        <source>%s is not a valid number.</source>
        <translation>%s ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>Add Data Correction...</source>
        <translation>Datenkorrektur hinzufügen...</translation>
    </message>
    <message>
        <source>Trend Correction...</source>
        <translation>Trendkorrektur...</translation>
    </message>
    <message>
        <source>Barometric Correction...</source>
        <translation>Luftdruckkorrektur...</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Toggle data filter</source>
        <translation>Datenfilter ein-/ausschalten</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoomen</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Autoscale</source>
        <translation>Automatisch skalieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Click on a data point to locate it in the table</source>
        <translation>Auf einen Datenpunkt klicken, um ihn in der Tabelle zu finden</translation>
    </message>
    <message>
        <source>Draw a rectangle to zoom in</source>
        <translation>Ein Rechteck aufziehen, um hineinzuzoomen</translation>
    </message>
    <message>
        <source>Press and hold left mouse button to pan</source>
        <translation>Linke Maustaste gedrückt halten, um zu verschieben</translation>
    </message>
    <message>
        <source>%d water levels of %s were imported. The static water level of %s is missing: enter it in &quot;Static WL&quot; so that the drawdowns can be computed.</source>
        <translation>%d Wasserstände von %s wurden importiert. Der Ruhewasserstand von %s fehlt: Tragen Sie ihn unter &quot;Ruhewasserstand&quot; ein, damit die Absenkungen berechnet werden können.</translation>
    </message>
    <message>
        <source>the water levels</source>
        <translation>der Wasserstände</translation>
    </message>
    <message>
        <source>time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>water level</source>
        <translation>Wasserstand</translation>
    </message>
    <message>
        <source>drawdown</source>
        <translation>Absenkung</translation>
    </message>
</context>
<context>
    <name>TWebUpdate</name>
    <message>
        <source>%1 (line %2, column %3)</source>
        <translation>%1 (Zeile %2, Spalte %3)</translation>
    </message>
    <message>
        <source>The update information from the server could not be read: %1</source>
        <translation>Die Update-Informationen des Servers konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The downloads folder is not available.</source>
        <translation>Der Download-Ordner ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>No connection to the Internet server.</source>
        <translation>Keine Verbindung zum Internet-Server.</translation>
    </message>
    <message>
        <source>Download of the update information failed</source>
        <translation>Download der Updateinformationen fehlgeschlagen</translation>
    </message>
    <message>
        <source>There is no information on the server for %1 %2.%3.</source>
        <translation>Für %1 %2.%3 sind keine Informationen auf dem Server vorhanden.</translation>
    </message>
    <message>
        <source>No update information</source>
        <translation>Keine Updateinformationen</translation>
    </message>
    <message>
        <source>There is no update for %1 %2.%3.</source>
        <translation>Für %1 %2.%3 ist kein Update vorhanden.</translation>
    </message>
    <message>
        <source>No update available.</source>
        <translation>Kein Update verfügbar.</translation>
    </message>
</context>
<context>
    <name>TWellSketch</name>
    <message>
        <source>water level</source>
        <translation>Wasserspiegel</translation>
    </message>
    <message>
        <source>casing</source>
        <translation>Vollrohr</translation>
    </message>
    <message>
        <source>screen</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>aquifer</source>
        <translation>Grundwasserleiter</translation>
    </message>
    <message>
        <source>ground</source>
        <translation>Gelände</translation>
    </message>
    <message>
        <source>test interval</source>
        <translation>Prüfstrecke</translation>
    </message>
    <message>
        <source>rock</source>
        <translation>Fels</translation>
    </message>
</context>
<context>
    <name>TWellsGrid</name>
    <message>
        <source>%1, %2: %3 cannot be taken: %4.</source>
        <translation>%1, %2: %3 kann nicht übernommen werden: %4.</translation>
    </message>
    <message>
        <source>an empty cell</source>
        <translation>eine leere Zelle</translation>
    </message>
    <message>
        <source>its %1 discharge values</source>
        <translation>seine %1 Förderraten</translation>
    </message>
    <message>
        <source>its constant pumping rate</source>
        <translation>seine konstante Förderrate</translation>
    </message>
    <message>
        <source>its %1 water levels</source>
        <translation>seine %1 Wasserstände</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Making %1 a well of the type &quot;%2&quot; deletes %3 in this test. Continue?</source>
        <translation>Wird %1 zum Brunnen vom Typ &quot;%2&quot;, werden in diesem Versuch %3 gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>Click here to add a bore</source>
        <translation>Hier klicken, um eine Bohrung hinzuzufügen</translation>
    </message>
    <message>
        <source>Click here to create a new well</source>
        <translation>Hier klicken, um einen neuen Brunnen anzulegen</translation>
    </message>
    <message>
        <source>Test bore</source>
        <translation>Versuchsbohrung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Distance from Pumping Well</source>
        <translation>Abstand zum Förderbrunnen</translation>
    </message>
    <message>
        <source>X [%1]</source>
        <translation>X [%1]</translation>
    </message>
    <message>
        <source>Y [%1]</source>
        <translation>Y [%1]</translation>
    </message>
    <message>
        <source>Elevation (amsl)</source>
        <translation>Höhe (ü. NN)</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Festpunkt</translation>
    </message>
    <message>
        <source>Penetration</source>
        <translation>Eindringgrad</translation>
    </message>
    <message>
        <source>n [%]</source>
        <translation>n [%]</translation>
    </message>
    <message>
        <source>Use r(w)</source>
        <translation>r(w) verwenden</translation>
    </message>
    <message>
        <source>Horizontal well</source>
        <translation>Horizontalbrunnen</translation>
    </message>
    <message>
        <source>Direction [°]</source>
        <translation>Richtung [°]</translation>
    </message>
    <message>
        <source>Dip [°]</source>
        <translation>Neigung [°]</translation>
    </message>
    <message>
        <source>Screen radius [%1]</source>
        <translation>Filterradius [%1]</translation>
    </message>
    <message>
        <source>Screen length [%1]</source>
        <translation>Filterlänge [%1]</translation>
    </message>
    <message>
        <source>Distance Top of Aquifer - Bottom Screen [%1]</source>
        <translation>Abstand Oberkante Grundwasserleiter - Filterunterkante [%1]</translation>
    </message>
    <message>
        <source>Casing radius [%1]</source>
        <translation>Radius der Verrohrung [%1]</translation>
    </message>
    <message>
        <source>Borehole radius [%1]</source>
        <translation>Bohrlochradius [%1]</translation>
    </message>
    <message>
        <source>Gravel Pack Porosity [%]</source>
        <translation>Porosität der Kiesschüttung [%]</translation>
    </message>
    <message>
        <source>Use effective radius</source>
        <translation>Effektiven Radius verwenden</translation>
    </message>
    <message>
        <source>for horizontal well only, 0°=North</source>
        <translation>nur für Horizontalbrunnen, 0°=Norden</translation>
    </message>
    <message>
        <source>Dip of borehole, 0°=vertical</source>
        <translation>Neigung der Bohrung, 0°=senkrecht</translation>
    </message>
    <message>
        <source>Deleting well &lt;%1&gt; will also delete its assigned water level measurements. Continue?</source>
        <translation>Beim Löschen des Brunnens &lt;%1&gt; werden auch die ihm zugeordneten Wasserstandsmessungen gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>The position of the photo (latitude %1°, longitude %2°) lies outside the UTM zones. The well keeps its position.</source>
        <translation>Die Position des Fotos (Breite %1°, Länge %2°) liegt außerhalb der UTM-Zonen. Der Brunnen behält seine Position.</translation>
    </message>
    <message>
        <source>Pumping Well</source>
        <translation>Förderbrunnen</translation>
    </message>
    <message>
        <source>Observation Well</source>
        <translation>Beobachtungsbrunnen</translation>
    </message>
    <message>
        <source>Piezometer</source>
        <translation>Grundwassermessstelle</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>Nicht verwendet</translation>
    </message>
    <message>
        <source>Test Well</source>
        <translation>Testbrunnen</translation>
    </message>
    <message>
        <source>Fully</source>
        <translation>Vollkommen</translation>
    </message>
    <message>
        <source>Partially</source>
        <translation>Unvollkommen</translation>
    </message>
</context>
<context>
    <name>TWellsGridView</name>
    <message>
        <source>Notification</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>WellGeometryEnglish</source>
        <translation>WellGeometryGerman</translation>
    </message>
</context>
<context>
    <name>TWellsImport</name>
    <message>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Cannot read file %1: the table has more than %2 columns.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: Die Tabelle hat mehr als %2 Spalten.</translation>
    </message>
    <message>
        <source>You have selected duplicate columns for the fields. Please check your mapping settings.</source>
        <translation>Sie haben für die Felder doppelte Spalten gewählt. Bitte prüfen Sie die Zuordnung.</translation>
    </message>
    <message>
        <source>Imported well %1</source>
        <translation>Importierter Brunnen %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>X-Coordinate</source>
        <translation>X-Koordinate</translation>
    </message>
    <message>
        <source>Y-Coordinate</source>
        <translation>Y-Koordinate</translation>
    </message>
    <message>
        <source>Elevation (amsl)</source>
        <translation>Höhe (ü. NN)</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Festpunkt</translation>
    </message>
    <message>
        <source>Screen radius</source>
        <translation>Filterradius</translation>
    </message>
    <message>
        <source>Screen Length</source>
        <translation>Filterlänge</translation>
    </message>
    <message>
        <source>Casing radius</source>
        <translation>Radius der Verrohrung</translation>
    </message>
    <message>
        <source>Boring radius</source>
        <translation>Bohrlochradius</translation>
    </message>
    <message>
        <source>b</source>
        <translation>b</translation>
    </message>
    <message>
        <source>Gravel Pack Porosity</source>
        <translation>Porosität der Kiesschüttung</translation>
    </message>
</context>
<context>
    <name>TWizardDlg</name>
    <message>
        <source>%1: &quot;%2&quot; is not a row number; enter a whole number of at least 1.</source>
        <translation>%1: &quot;%2&quot; ist keine Zeilennummer; geben Sie eine ganze Zahl von mindestens 1 ein.</translation>
    </message>
    <message>
        <source>%1: row %2 lies past the end of the file, which has %3 line(s).</source>
        <translation>%1: Zeile %2 liegt hinter dem Ende der Datei, die %3 Zeile(n) hat.</translation>
    </message>
    <message>
        <source>Date at t=0: &quot;%1&quot; is not a date of the form %2.</source>
        <translation>Datum bei t=0: &quot;%1&quot; ist kein Datum der Form %2.</translation>
    </message>
    <message>
        <source>Time at t=0: &quot;%1&quot; is not a time of day.</source>
        <translation>Uhrzeit bei t=0: &quot;%1&quot; ist keine Uhrzeit.</translation>
    </message>
    <message>
        <source>Import by change: &quot;%1&quot; is not a number above 0.</source>
        <translation>Import nach Änderung: &quot;%1&quot; ist keine Zahl größer als 0.</translation>
    </message>
    <message>
        <source>No line from row %1 on reads as date, time and value in the chosen columns and formats: nothing can be imported. Line %1 reads &quot;%2&quot;.</source>
        <translation>Keine Zeile ab Zeile %1 liest sich in den gewählten Spalten und Formaten als Datum, Uhrzeit und Wert: Es kann nichts importiert werden. Zeile %1 lautet &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>No cell of column %1 reads as a date of the form %2 with the separator &quot;%3&quot;: the first, &quot;%4&quot; in line %5, does not. Choose the date column, its sequence and its separator.</source>
        <translation>Keine Zelle der Spalte %1 liest sich als Datum der Form %2 mit dem Trennzeichen &quot;%3&quot;: Die erste, &quot;%4&quot; in Zeile %5, nicht. Wählen Sie die Datumsspalte, ihre Reihenfolge und ihr Trennzeichen.</translation>
    </message>
    <message>
        <source>No cell of column %1 reads as a time of day of the form %2: the first, &quot;%3&quot; in line %4, does not. Choose the column with the time of day.</source>
        <translation>Keine Zelle der Spalte %1 liest sich als Uhrzeit der Form %2: Die erste, &quot;%3&quot; in Zeile %4, nicht. Wählen Sie die Spalte mit der Uhrzeit.</translation>
    </message>
    <message>
        <source>No cell of column %1 reads as a number with the decimal separator &quot;%2&quot;: the first, &quot;%3&quot; in line %4, does not. Choose the column with the values and its decimal separator.</source>
        <translation>Keine Zelle der Spalte %1 liest sich als Zahl mit dem Dezimaltrennzeichen &quot;%2&quot;: Die erste, &quot;%3&quot; in Zeile %4, nicht. Wählen Sie die Spalte mit den Werten und ihr Dezimaltrennzeichen.</translation>
    </message>
    <message>
        <source>The lines split into %d column(s). A logger file needs a date, a time and a value column: choose the delimiters that separate them. Files of elapsed times and values are read with &quot;Import data...&quot; of the water-level page.</source>
        <translation>Die Zeilen werden in %d Spalte(n) geteilt. Eine Loggerdatei braucht eine Datums-, eine Uhrzeit- und eine Wertespalte: Wählen Sie die Trennzeichen, die sie trennen. Dateien mit verstrichenen Zeiten und Werten liest &quot;Daten importieren...&quot; der Wasserstandsseite.</translation>
    </message>
    <message>
        <source>Click on the column with the date.</source>
        <translation>Klicken Sie auf die Spalte mit dem Datum.</translation>
    </message>
    <message>
        <source>Click on the column with the time of day (not the date column).</source>
        <translation>Klicken Sie auf die Spalte mit der Uhrzeit (nicht die Datumsspalte).</translation>
    </message>
    <message>
        <source>Click on the column with the values (not the date or time column).</source>
        <translation>Klicken Sie auf die Spalte mit den Werten (nicht die Datums- oder Uhrzeitspalte).</translation>
    </message>
    <message>
        <source>Logger file Wizard - Step %d of %d</source>
        <translation>Logger-Datei-Assistent - Schritt %d von %d</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>TOC = %f %s</source>
        <translation>ROK = %f %s</translation>
    </message>
    <message>
        <source>Click on Column with the DATE</source>
        <translation>Klicken Sie auf die Spalte mit dem DATUM</translation>
    </message>
    <message>
        <source>Click on Column with the TIME</source>
        <translation>Klicken Sie auf die Spalte mit der UHRZEIT</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>Year Month Day</source>
        <translation>Jahr Monat Tag</translation>
    </message>
    <message>
        <source>Year Day Month</source>
        <translation>Jahr Tag Monat</translation>
    </message>
    <message>
        <source>Day Month Year</source>
        <translation>Tag Monat Jahr</translation>
    </message>
    <message>
        <source>Month Day Year</source>
        <translation>Monat Tag Jahr</translation>
    </message>
    <message>
        <source>Day Year Month</source>
        <translation>Tag Jahr Monat</translation>
    </message>
    <message>
        <source>Month Year Day</source>
        <translation>Monat Jahr Tag</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Decimal separator</source>
        <translation>Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Co-ordinate system</source>
        <translation>Bezugssystem</translation>
    </message>
    <message>
        <source>TOC</source>
        <translation>ROK</translation>
    </message>
    <message>
        <source>MSNL</source>
        <translation>ü. NN</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Festpunkt</translation>
    </message>
    <message>
        <source>Save current wizard settings</source>
        <translation>Aktuelle Assistenten-Einstellungen speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&lt; &amp;Previous</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&lt;None&gt;</source>
        <translation>&lt;Keine&gt;</translation>
    </message>
    <message>
        <source>Delete current selected settings</source>
        <translation>Gewählte Einstellungen löschen</translation>
    </message>
    <message>
        <source>Load Import Settings</source>
        <translation>Importeinstellungen laden</translation>
    </message>
    <message>
        <source>Start Import at row</source>
        <translation>Import beginnen ab Zeile</translation>
    </message>
    <message>
        <source>Separators</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>TAB</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Others:</source>
        <translation>Andere:</translation>
    </message>
    <message>
        <source>Treat consecutive delimiters as one</source>
        <translation>Aufeinanderfolgende Trennzeichen als eines behandeln</translation>
    </message>
    <message>
        <source>Time at t=0</source>
        <translation>Zeitpunkt t=0</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>All Data</source>
        <translation>Alle Daten</translation>
    </message>
    <message>
        <source>By change in time [s]</source>
        <translation>Bei Zeitänderung [s]</translation>
    </message>
    <message>
        <source>Click on Column with the %s</source>
        <translation>Klicken Sie auf die Spalte mit %s</translation>
    </message>
    <message>
        <source>Preview of File %s</source>
        <translation>Vorschau der Datei %s</translation>
    </message>
    <message>
        <source>By change in %s [%s]</source>
        <translation>Bei Änderung von %s [%s]</translation>
    </message>
</context>
<context>
    <name>TypedNumber</name>
    <message>
        <source>%1: with B = %2 and C = %3, B + C·t is 0 or less at the data&apos;s times from %4 to %5%6, where the logarithm has no value. B + C·t must be greater than 0 at every time of the data (%7 to %8%6).</source>
        <translation>%1: Mit B = %2 und C = %3 ist B + C·t zu den Zeiten der Daten von %4 bis %5%6 höchstens 0, wo der Logarithmus keinen Wert hat. B + C·t muss zu jeder Zeit der Daten (%7 bis %8%6) größer als 0 sein.</translation>
    </message>
    <message>
        <source>%1: with B = %2, C = %3 and D = %4, sin(B + C·t) is 0 at the data&apos;s time %5%6, where the power D of it has no value. With a negative D, sin(B + C·t) must not be 0 at any time of the data (%7 to %8%6).</source>
        <translation>%1: Mit B = %2, C = %3 und D = %4 ist sin(B + C·t) zur Zeit %5%6 der Daten 0, wo seine Potenz D keinen Wert hat. Mit einem negativen D darf sin(B + C·t) zu keiner Zeit der Daten (%7 bis %8%6) 0 sein.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a whole number.</source>
        <translation>%1: &quot;%2&quot; ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>%1: please enter a number.</source>
        <translation>%1: Bitte geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a valid number.</source>
        <translation>%1: &quot;%2&quot; ist keine gültige Zahl.</translation>
    </message>
    <message>
        <source>%1: %2 is too large to compute with.</source>
        <translation>%1: %2 ist zu groß, um damit zu rechnen.</translation>
    </message>
    <message>
        <source>%1: %2 is out of range; the value must be %3.</source>
        <translation>%1: %2 liegt außerhalb des Bereichs; der Wert muss %3 sein.</translation>
    </message>
    <message>
        <source>%1: %2 makes the water level at t=0 equal to the static water level; the two must differ by the change the slug made.</source>
        <translation>%1: Mit %2 wären der Wasserstand bei t=0 und der Ruhewasserspiegel gleich; beide müssen um die Änderung, die der Slug bewirkt hat, voneinander abweichen.</translation>
    </message>
    <message>
        <source>between %1 and %2</source>
        <translation>zwischen %1 und %2</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>mindestens %1</translation>
    </message>
    <message>
        <source>greater than %1</source>
        <translation>größer als %1</translation>
    </message>
    <message>
        <source>at most %1</source>
        <translation>höchstens %1</translation>
    </message>
    <message>
        <source>less than %1</source>
        <translation>kleiner als %1</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
</context>
<context>
    <name>VXGraphUtils</name>
    <message>
        <source>File &quot;%1&quot; not found.</source>
        <translation>Datei &quot;%1&quot; nicht gefunden.</translation>
    </message>
    <message>
        <source>This graphic format is not supported.</source>
        <translation>Dieses Grafikformat wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; is larger than %2 MB.</source>
        <translation>Das Bild &quot;%1&quot; ist größer als %2 MB.</translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; could not be read: %2</source>
        <translation>Das Bild &quot;%1&quot; konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The image &quot;%1&quot; could not be read: the file is damaged or no %2 file.</source>
        <translation>Das Bild &quot;%1&quot; konnte nicht gelesen werden: Die Datei ist beschädigt oder keine %2-Datei.</translation>
    </message>
</context>
<context>
    <name>TFitCommand</name>
    <message>
        <source>Nothing to fit: fewer than two discharge steps of %1 have a water level (Discharge page, &quot;Discharge - Water Level&quot;).</source>
        <translation>Nichts anzupassen: Weniger als zwei Förderstufen von %1 haben einen Wasserstand (Seite „Förderrate“, „Förderrate - Wasserstand“).</translation>
    </message>
    <message>
        <source>Nothing to fit: %1 has fewer than two water levels.</source>
        <translation>Nichts anzupassen: %1 hat weniger als zwei Wasserstände.</translation>
    </message>
    <message>
        <source>Nothing to fit: %1 fits the recovery after the pumping stopped, and the test has no water levels of %2 in a recovery period.</source>
        <translation>Nichts anzupassen: %1 passt den Wiederanstieg nach dem Ende der Förderung an, und der Versuch hat keine Wasserstände von %2 in einer Wiederanstiegsphase.</translation>
    </message>
    <message>
        <source>Nothing to fit: fewer than two water levels of %1 lie in the analysis&apos;s time range (Define analysis time range...); the data lie between %2 and %3 %4.</source>
        <translation>Nichts anzupassen: Weniger als zwei Wasserstände von %1 liegen im Zeitbereich der Auswertung (Zeitbereich der Auswertung festlegen...); die Daten liegen zwischen %2 und %3 %4.</translation>
    </message>
    <message>
        <source>Nothing to fit: fewer than two water levels of %1 are in use; the others are excluded from the fit or have no value.</source>
        <translation>Nichts anzupassen: Weniger als zwei Wasserstände von %1 werden verwendet; die übrigen sind von der Anpassung ausgeschlossen oder haben keinen Wert.</translation>
    </message>
    <message>
        <source>The well efficiency is computed from the well-loss coefficients entered in the side bar: it has nothing to fit and no fit settings.</source>
        <translation>Der Brunnenwirkungsgrad wird aus den in der Seitenleiste eingegebenen Brunnenverlustkoeffizienten berechnet: Er hat nichts anzupassen und keine Anpassungseinstellungen.</translation>
    </message>
    <message>
        <source>%1 is a straight line through the steps of the test, fitted directly by Fit: it has no start values, limits or iterations to set.</source>
        <translation>%1 ist eine Gerade durch die Stufen des Versuchs, die „Anpassen“ direkt anpasst: Es gibt keine Startwerte, Grenzen oder Iterationen einzustellen.</translation>
    </message>
    <message>
        <source>The fit settings belong to the parameters of a data set: choose a data set in the list first.</source>
        <translation>Die Anpassungseinstellungen gehören zu den Parametern eines Datensatzes: Wählen Sie zuerst einen Datensatz in der Liste.</translation>
    </message>
</context>
<context>
    <name>TMethodParam</name>
    <message>
        <source>%1 = %2%3 lies outside its new range %4 to %5%3; %1 is moved to %6%3.</source>
        <translation>%1 = %2%3 liegt außerhalb seines neuen Bereichs %4 bis %5%3; %1 wird auf %6%3 gesetzt.</translation>
    </message>
</context>
<context>
    <name>SettingsNotice</name>
    <message>
        <source>(the settings file %1 holds %2)</source>
        <translation>(die Einstellungsdatei %1 enthält %2)</translation>
    </message>
</context>
<context>
    <name>StoredValue</name>
    <message>
        <source>contour map</source>
        <translation>Isolinienkarte</translation>
    </message>
    <message>
        <source>site map width</source>
        <translation>Breite des Lageplans</translation>
    </message>
    <message>
        <source>site map height</source>
        <translation>Höhe des Lageplans</translation>
    </message>
    <message>
        <source>site map</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>regional flow</source>
        <translation>Regionale Strömung</translation>
    </message>
    <message>
        <source>its range %1 to %2 leaves its limit</source>
        <translation>sein Bereich %1 bis %2 verlässt seine Grenze</translation>
    </message>
    <message>
        <source>the water level at t=0 equals the static water level</source>
        <translation>der Wasserstand bei t=0 ist gleich dem Ruhewasserspiegel</translation>
    </message>
    <message>
        <source>the minimum %1 is above the maximum %2</source>
        <translation>das Minimum %1 liegt über dem Maximum %2</translation>
    </message>
    <message>
        <source>the colour minimum %1 is above the maximum %2</source>
        <translation>das Minimum der Farbschattierung %1 liegt über dem Maximum %2</translation>
    </message>
    <message>
        <source>%1 = %2 lies outside its range %3 to %4</source>
        <translation>%1 = %2 liegt außerhalb seines Bereichs %3 bis %4</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Dip [°]</source>
        <translation>Neigung [°]</translation>
    </message>
    <message>
        <source>Screen radius [m]</source>
        <translation>Filterradius [m]</translation>
    </message>
    <message>
        <source>Screen length [m]</source>
        <translation>Filterlänge [m]</translation>
    </message>
    <message>
        <source>Casing radius [m]</source>
        <translation>Radius der Verrohrung [m]</translation>
    </message>
    <message>
        <source>Borehole radius [m]</source>
        <translation>Bohrlochradius [m]</translation>
    </message>
    <message>
        <source>b [m]</source>
        <translation>b [m]</translation>
    </message>
    <message>
        <source>Gravel pack porosity [%]</source>
        <translation>Porosität der Kiesschüttung [%]</translation>
    </message>
    <message>
        <source>Length of the test interval [m]</source>
        <translation>Länge des Testintervalls [m]</translation>
    </message>
    <message>
        <source>Radius of the test section [m]</source>
        <translation>Radius der Teststrecke [m]</translation>
    </message>
    <message>
        <source>Radius of influence [m]</source>
        <translation>Reichweite [m]</translation>
    </message>
    <message>
        <source>Barometric efficiency</source>
        <translation>Barometrische Effizienz</translation>
    </message>
    <message>
        <source>Discharge of a discharge - water level pair</source>
        <translation>Förderrate eines Paares Förderrate - Wasserstand</translation>
    </message>
    <message>
        <source>Extrapolation interval</source>
        <translation>Intervall der Extrapolation</translation>
    </message>
    <message>
        <source>Extrapolation points</source>
        <translation>Punkte der Extrapolation</translation>
    </message>
    <message>
        <source>Water level at t=0</source>
        <translation>Wasserstand bei t=0</translation>
    </message>
    <message>
        <source>Slug volume</source>
        <translation>Slug-Volumen</translation>
    </message>
    <message>
        <source>Symbol size [mm]</source>
        <translation>Symbolgröße [mm]</translation>
    </message>
    <message>
        <source>Stream line width [mm]</source>
        <translation>Breite der Stromlinien [mm]</translation>
    </message>
    <message>
        <source>Zoom level</source>
        <translation>Zoomstufe</translation>
    </message>
    <message>
        <source>Time [s]</source>
        <translation>Zeit [s]</translation>
    </message>
    <message>
        <source>Contour Settings, Distance [m]</source>
        <translation>Isolinieneinstellungen, Abstand [m]</translation>
    </message>
    <message>
        <source>Contour Settings, Minimum [m]</source>
        <translation>Isolinieneinstellungen, Minimum [m]</translation>
    </message>
    <message>
        <source>Color shading, Minimum [m]</source>
        <translation>Farbschattierung, Minimum [m]</translation>
    </message>
    <message>
        <source>Size [mm]</source>
        <translation>Größe [mm]</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Label distance [mm]</source>
        <translation>Beschriftungsabstand [mm]</translation>
    </message>
    <message>
        <source>Transparency [%]</source>
        <translation>Transparenz [%]</translation>
    </message>
    <message>
        <source>Scale 1:</source>
        <translation>Maßstab 1:</translation>
    </message>
    <message>
        <source>UTM zone</source>
        <translation>UTM-Zone</translation>
    </message>
    <message>
        <source>Regional flow, Direction [°]</source>
        <translation>Regionale Strömung, Richtung [°]</translation>
    </message>
    <message>
        <source>Regional flow, Gradient</source>
        <translation>Regionale Strömung, Gefälle</translation>
    </message>
</context>
<context>
    <name>TProject</name>
    <message>
        <source>The map draws no contours and no color shading:</source>
        <translation>Die Karte zeichnet keine Isolinien und keine Farbschattierung:</translation>
    </message>
</context>
</TS>
