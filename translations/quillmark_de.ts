<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>main</name>
    <message>
        <source>A recovery copy cannot be read; it was set aside as &quot;%1&quot;.</source>
        <translation>Eine Wiederherstellungskopie kann nicht gelesen werden; sie wurde als „%1“ beiseitegelegt.</translation>
    </message>
</context>
<context>
    <name>qm::EExportError</name>
    <message>
        <source>the PDF could not be started</source>
        <translation>das PDF konnte nicht begonnen werden</translation>
    </message>
    <message>
        <source>no new page of the PDF could be started</source>
        <translation>im PDF konnte keine neue Seite begonnen werden</translation>
    </message>
    <message>
        <source>no job is running</source>
        <translation>es läuft kein Auftrag</translation>
    </message>
    <message>
        <source>the PDF could not be finished</source>
        <translation>das PDF konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>its page could not be drawn</source>
        <translation>seine Seite konnte nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>the SVG generator wrote nothing</source>
        <translation>der SVG-Generator hat nichts geschrieben</translation>
    </message>
    <message>
        <source>there is no memory for a page of %1 x %2 pixels</source>
        <translation>es ist kein Speicher für eine Seite von %1 x %2 Pixeln frei</translation>
    </message>
    <message>
        <source>the PNG could not be encoded</source>
        <translation>das PNG konnte nicht kodiert werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: %2.</source>
        <translation>„%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>the PDF writer wrote nothing</source>
        <translation>der PDF-Schreiber hat nichts geschrieben</translation>
    </message>
    <message>
        <source>the data did not reach the disk</source>
        <translation>die Daten haben den Datenträger nicht erreicht</translation>
    </message>
</context>
<context>
    <name>qm::EStreamError</name>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Fehler beim Lesen des Datenstroms</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Fehler beim Schreiben des Datenstroms</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read-only.</source>
        <translation>„%1“ ist schreibgeschützt.</translation>
    </message>
</context>
<context>
    <name>qm::RunCommand</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>qm::StringTable</name>
    <message>
        <source>Welcome to the interactive help of Quillmark.</source>
        <translation>Willkommen bei der interaktiven Hilfe von Quillmark.</translation>
    </message>
    <message>
        <source>How can I make a new Patchpanel?</source>
        <translation>Wie lege ich ein neues Patchpanel an?</translation>
    </message>
    <message>
        <source>What can I do if the Patchpanel list is empty?</source>
        <translation>Was tue ich, wenn die Patchpanel-Liste leer ist?</translation>
    </message>
    <message>
        <source>How can I add a text on a label?</source>
        <translation>Wie setze ich einen Text auf ein Etikett?</translation>
    </message>
    <message>
        <source>How can I edit an existing text?</source>
        <translation>Wie bearbeite ich einen vorhandenen Text?</translation>
    </message>
    <message>
        <source>How can I add a bar?</source>
        <translation>Wie füge ich einen Balken hinzu?</translation>
    </message>
    <message>
        <source>How can I edit an existing bar?</source>
        <translation>Wie bearbeite ich einen vorhandenen Balken?</translation>
    </message>
    <message>
        <source>How can I change the background color?</source>
        <translation>Wie ändere ich die Hintergrundfarbe?</translation>
    </message>
    <message>
        <source>How can I edit a background field?</source>
        <translation>Wie bearbeite ich ein Hintergrundfeld?</translation>
    </message>
    <message>
        <source>How can I delete an object?</source>
        <translation>Wie lösche ich ein Objekt?</translation>
    </message>
    <message>
        <source>Can I recall a deleted object?</source>
        <translation>Kann ich ein gelöschtes Objekt zurückholen?</translation>
    </message>
    <message>
        <source>Can I duplicate an object?</source>
        <translation>Kann ich ein Objekt duplizieren?</translation>
    </message>
    <message>
        <source>How can I save a drawing?</source>
        <translation>Wie speichere ich eine Zeichnung?</translation>
    </message>
    <message>
        <source>How can I load a stored drawing?</source>
        <translation>Wie öffne ich eine gespeicherte Zeichnung?</translation>
    </message>
    <message>
        <source>How can I print the Patchpanel label?</source>
        <translation>Wie drucke ich die Patchpanel-Beschriftung?</translation>
    </message>
    <message>
        <source>How can I change the view of the Patchpanel?</source>
        <translation>Wie ändere ich die Ansicht des Patchpanels?</translation>
    </message>
    <message>
        <source>This small program shows you how the Quillmark works. There are two possibilities of finding information. First you can step through all questions by using the two arrows. (Recommended as an introduction to the program.) The second possibility is to choose directly a question.</source>
        <translation>Diese kleine Hilfe zeigt, wie Quillmark funktioniert. Sie können mit den beiden Pfeilen alle Fragen der Reihe nach durchgehen (als Einführung empfohlen) oder direkt eine Frage aus der Liste wählen.</translation>
    </message>
    <message>
        <source>Click on the button for a new document. Then select a Patchpanel from the list.</source>
        <translation>Klicken Sie auf die Schaltfläche für ein neues Dokument. Wählen Sie dann ein Patchpanel aus der Liste.</translation>
    </message>
    <message>
        <source>The Patchpanel Definition Files (*.ppd) are not in the current directory. You can select another directory by pressing the directory button. Select a directory and press OK.</source>
        <translation>Die Patchpanel-Definitionsdateien (*.ppd) liegen nicht im aktuellen Verzeichnis. Mit der Schaltfläche „Verzeichnis“ wählen Sie ein anderes. Wählen Sie ein Verzeichnis und drücken Sie OK.</translation>
    </message>
    <message>
        <source>First select the text tool. Then click on the position where you want the center of the text. In the following dialogue you have to enter the text. It is possible to use two lines for the Text. You can also change the height and the color of the Text.</source>
        <translation>Wählen Sie das Textwerkzeug und klicken Sie dorthin, wo die Mitte des Textes liegen soll. Im folgenden Dialog geben Sie den Text ein, auch in zwei Zeilen. Dort ändern Sie auch Höhe und Farbe des Textes.</translation>
    </message>
    <message>
        <source>Choose the selection tool and double-click on the text you want to edit. A selected text can simply be moved around. It is always centered to the grid.</source>
        <translation>Wählen Sie das Auswahlwerkzeug und doppelklicken Sie auf den Text, den Sie bearbeiten möchten. Ein ausgewählter Text lässt sich einfach verschieben. Er wird immer am Raster zentriert.</translation>
    </message>
    <message>
        <source>Select the bar tool and click on the position where you want the bar. Then you can enter the length and the line width of the bar. It is also possible to choose a color.</source>
        <translation>Wählen Sie das Balkenwerkzeug und klicken Sie dorthin, wo der Balken hin soll. Dann geben Sie Länge und Linienbreite des Balkens ein. Auch eine Farbe können Sie wählen.</translation>
    </message>
    <message>
        <source>Choose the selection tool. Now you can either double-click on the bar or resize it by moving the left or right rectangle of the selected bar. A selected bar can simply be moved around and is always centered to the grid.</source>
        <translation>Wählen Sie das Auswahlwerkzeug. Doppelklicken Sie auf den Balken, oder ziehen Sie das linke oder rechte Rechteck des ausgewählten Balkens, um seine Größe zu ändern. Ein ausgewählter Balken lässt sich verschieben und wird am Raster zentriert.</translation>
    </message>
    <message>
        <source>You can add a background field by choosing the background tool. Click on the position where you want the background field. Then you can enter the length and the color of the field.</source>
        <translation>Mit dem Hintergrundwerkzeug fügen Sie ein Hintergrundfeld hinzu. Klicken Sie dorthin, wo das Feld hin soll. Dann geben Sie Länge und Farbe des Feldes ein.</translation>
    </message>
    <message>
        <source>Choose the selection tool. Now you can either double-click on the field or resize it by moving the left or right rectangle of the selected field. A selected field can simply be moved around and is always centered to the grid.</source>
        <translation>Wählen Sie das Auswahlwerkzeug. Doppelklicken Sie auf das Feld, oder ziehen Sie das linke oder rechte Rechteck des ausgewählten Feldes, um seine Größe zu ändern. Ein ausgewähltes Feld lässt sich verschieben und wird am Raster zentriert.</translation>
    </message>
    <message>
        <source>Select the object and press on the delete button.</source>
        <translation>Wählen Sie das Objekt aus und klicken Sie auf die Schaltfläche „Löschen“.</translation>
    </message>
    <message>
        <source>Yes, you can undelete the last deleted object by pressing on the restore button.</source>
        <translation>Ja, mit der Schaltfläche „Gelöschtes zurückholen“ holen Sie das zuletzt gelöschte Objekt zurück.</translation>
    </message>
    <message>
        <source>Yes, you can duplicate a selected object by pressing on the duplicate button. Now you have to choose the position of the duplicated object.</source>
        <translation>Ja, mit der Schaltfläche „Duplizieren“ duplizieren Sie ein ausgewähltes Objekt. Danach wählen Sie die Position der Kopie.</translation>
    </message>
    <message>
        <source>Press on the save button and choose a filename. The extension of a Patchpanel File is PPF.</source>
        <translation>Klicken Sie auf die Schaltfläche „Speichern“ und wählen Sie einen Dateinamen. Patchpanel-Dateien haben die Endung PPF.</translation>
    </message>
    <message>
        <source>Press on the load button and select the file you want to load.</source>
        <translation>Klicken Sie auf die Schaltfläche „Öffnen“ und wählen Sie die Datei, die Sie öffnen möchten.</translation>
    </message>
    <message>
        <source>Press on the print button.</source>
        <translation>Klicken Sie auf die Schaltfläche „Drucken“.</translation>
    </message>
    <message>
        <source>You can change the zoom by selecting a zoom-factor from the list in the zoom-box. It is also possible to enter a value.</source>
        <translation>Den Zoom ändern Sie, indem Sie einen Zoomfaktor aus der Liste im Zoomfeld wählen. Sie können auch einen Wert eingeben.</translation>
    </message>
</context>
<context>
    <name>qm::TAboutF</name>
    <message>
        <source>About Quillmark</source>
        <translation>Über Quillmark</translation>
    </message>
</context>
<context>
    <name>qm::TCalibrationBox</name>
    <message>
        <source>The calibration of &quot;%1&quot; cannot be stored: %2 cannot be written.</source>
        <translation>Die Kalibrierung von „%1“ kann nicht gespeichert werden: %2 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>across (X)</source>
        <translation>quer (X)</translation>
    </message>
    <message>
        <source>down (Y)</source>
        <translation>abwärts (Y)</translation>
    </message>
    <message>
        <source>100 mm ruler &amp;measures:</source>
        <translation>100-mm-Lineal &amp;misst:</translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation>&amp;Skalierung:</translation>
    </message>
    <message>
        <source>Move the print &amp;by:</source>
        <translation>Druck &amp;verschieben um:</translation>
    </message>
    <message>
        <source>Print File &gt; Print Calibration Page on this printer and measure its rulers. A positive offset moves the print right and down.</source>
        <translation>Drucken Sie „Datei &gt; Kalibrierseite drucken“ auf diesem Drucker und messen Sie die Lineale nach. Ein positiver Versatz verschiebt den Druck nach rechts und unten.</translation>
    </message>
    <message>
        <source>Calibration of &quot;%1&quot;</source>
        <translation>Kalibrierung von „%1“</translation>
    </message>
    <message>
        <source>Calibration (printing to a file is never calibrated)</source>
        <translation>Kalibrierung (der Druck in eine Datei wird nie kalibriert)</translation>
    </message>
</context>
<context>
    <name>qm::TDesignChecker</name>
    <message>
        <source>row %1, port %2: </source>
        <translation>Reihe %1, Port %2: </translation>
    </message>
    <message>
        <source>row %1: </source>
        <translation>Reihe %1: </translation>
    </message>
    <message>
        <source>port %1: </source>
        <translation>Port %1: </translation>
    </message>
    <message>
        <source>text %1 is empty</source>
        <translation>Text %1 ist leer</translation>
    </message>
    <message>
        <source>text %1 runs past the left end of the strip</source>
        <translation>Text %1 ragt über das linke Ende des Streifens hinaus</translation>
    </message>
    <message>
        <source>text %1 runs past the right end of the strip</source>
        <translation>Text %1 ragt über das rechte Ende des Streifens hinaus</translation>
    </message>
    <message>
        <source>text %1 is taller than the strip</source>
        <translation>Text %1 ist höher als der Streifen</translation>
    </message>
    <message>
        <source>text %1 is too small to print: its height is %2 mm, below 2.5 mm</source>
        <translation>Text %1 ist zu klein zum Drucken: seine Höhe ist %2 mm, unter 2,5 mm</translation>
    </message>
    <message>
        <source>bar reaches past the left end of the strip</source>
        <translation>Balken ragt über das linke Ende des Streifens hinaus</translation>
    </message>
    <message>
        <source>background field reaches past the left end of the strip</source>
        <translation>Hintergrundfeld ragt über das linke Ende des Streifens hinaus</translation>
    </message>
    <message>
        <source>bar reaches past the right end of the strip</source>
        <translation>Balken ragt über das rechte Ende des Streifens hinaus</translation>
    </message>
    <message>
        <source>background field reaches past the right end of the strip</source>
        <translation>Hintergrundfeld ragt über das rechte Ende des Streifens hinaus</translation>
    </message>
    <message>
        <source>bar reaches past the top edge of the strip</source>
        <translation>Balken ragt über die Oberkante des Streifens hinaus</translation>
    </message>
    <message>
        <source>background field reaches past the top edge of the strip</source>
        <translation>Hintergrundfeld ragt über die Oberkante des Streifens hinaus</translation>
    </message>
    <message>
        <source>bar reaches past the bottom edge of the strip</source>
        <translation>Balken ragt über die Unterkante des Streifens hinaus</translation>
    </message>
    <message>
        <source>background field reaches past the bottom edge of the strip</source>
        <translation>Hintergrundfeld ragt über die Unterkante des Streifens hinaus</translation>
    </message>
    <message>
        <source>text %1 overlaps the text at port %2</source>
        <translation>Text %1 überlappt den Text an Port %2</translation>
    </message>
    <message>
        <source>text %1 overlaps the text %2</source>
        <translation>Text %1 überlappt den Text %2</translation>
    </message>
    <message>
        <source>the background field does not fit on %1 mm tape (%2 mm printable)</source>
        <translation>das Hintergrundfeld passt nicht auf %1-mm-Band (%2 mm bedruckbar)</translation>
    </message>
    <message>
        <source>the bar does not fit on %1 mm tape (%2 mm printable)</source>
        <translation>der Balken passt nicht auf %1-mm-Band (%2 mm bedruckbar)</translation>
    </message>
    <message>
        <source>the text %1 does not fit on %2 mm tape (%3 mm printable)</source>
        <translation>der Text %1 passt nicht auf %2-mm-Band (%3 mm bedruckbar)</translation>
    </message>
</context>
<context>
    <name>qm::TDesignHistory</name>
    <message>
        <source>Fit Selection</source>
        <translation>Auswahl angleichen</translation>
    </message>
    <message>
        <source>Import Labels</source>
        <translation>Beschriftungen importieren</translation>
    </message>
    <message>
        <source>Fill Ports</source>
        <translation>Ports beschriften</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Undelete</source>
        <translation>Zurückholen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>New Text</source>
        <translation>Neuer Text</translation>
    </message>
    <message>
        <source>New Bar</source>
        <translation>Neuer Balken</translation>
    </message>
    <message>
        <source>New Background Field</source>
        <translation>Neues Hintergrundfeld</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>Edit Bar</source>
        <translation>Balken bearbeiten</translation>
    </message>
    <message>
        <source>Edit Background Field</source>
        <translation>Hintergrundfeld bearbeiten</translation>
    </message>
</context>
<context>
    <name>qm::TEditBarF</name>
    <message>
        <source>Edit Bar</source>
        <translation>Balken bearbeiten</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>qm::TEditColorF</name>
    <message>
        <source>Edit Background Field</source>
        <translation>Hintergrundfeld bearbeiten</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>qm::TEditFigureDialog</name>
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
    <name>qm::TEditTextF</name>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Text, second line</source>
        <translation>Text, zweite Zeile</translation>
    </message>
</context>
<context>
    <name>qm::TFigureDialogs</name>
    <message>
        <source>%1 must be above 0 mm and at most %2 mm.</source>
        <translation>%1 muss größer als 0 mm und höchstens %2 mm sein.</translation>
    </message>
    <message>
        <source>%1 must be above 0 mm.</source>
        <translation>%1 muss größer als 0 mm sein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number. %2</source>
        <translation>„%1“ ist keine Zahl. %2</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
</context>
<context>
    <name>qm::TFileStream</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
</context>
<context>
    <name>qm::TFillPortsF</name>
    <message>
        <source>the %1 has &apos;%2&apos; (%3), which labels cannot hold: they are stored in Windows-1252</source>
        <translation>das %1 enthält „%2“ (%3), das Beschriftungen nicht aufnehmen können: sie werden in Windows-1252 gespeichert</translation>
    </message>
    <message>
        <source>Fill Ports</source>
        <translation>Ports beschriften</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Reihe %1</translation>
    </message>
    <message>
        <source>as needed</source>
        <translation>nach Bedarf</translation>
    </message>
    <message>
        <source>&amp;Letters instead of numbers (A ... Z, AA)</source>
        <translation>&amp;Buchstaben statt Zahlen (A … Z, AA)</translation>
    </message>
    <message>
        <source>S&amp;kip I and O</source>
        <translation>I und O &amp;überspringen</translation>
    </message>
    <message>
        <source>&amp;Restart numbering in each row</source>
        <translation>Nummerierung in jeder Reihe &amp;neu beginnen</translation>
    </message>
    <message>
        <source>C&amp;olor...</source>
        <translation>F&amp;arbe…</translation>
    </message>
    <message>
        <source>Label &amp;rows:</source>
        <translation>Beschriftungs&amp;reihen:</translation>
    </message>
    <message>
        <source>&amp;First port:</source>
        <translation>&amp;Erster Port:</translation>
    </message>
    <message>
        <source>L&amp;ast port:</source>
        <translation>&amp;Letzter Port:</translation>
    </message>
    <message>
        <source>&amp;Prefix:</source>
        <translation>&amp;Präfix:</translation>
    </message>
    <message>
        <source>S&amp;uffix:</source>
        <translation>&amp;Suffix:</translation>
    </message>
    <message>
        <source>S&amp;tart:</source>
        <translation>Star&amp;t:</translation>
    </message>
    <message>
        <source>St&amp;ep:</source>
        <translation>S&amp;chrittweite:</translation>
    </message>
    <message>
        <source>&amp;Digits:</source>
        <translation>&amp;Ziffern:</translation>
    </message>
    <message>
        <source>Text &amp;height:</source>
        <translation>Text&amp;höhe:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>Choose at least one label row.</source>
        <translation>Wählen Sie mindestens eine Beschriftungsreihe.</translation>
    </message>
    <message>
        <source>
1 label</source>
        <translation>
1 Beschriftung</translation>
    </message>
    <message>
        <source>
%1 labels</source>
        <translation>
%1 Beschriftungen</translation>
    </message>
</context>
<context>
    <name>qm::THowToForm</name>
    <message>
        <source>How To ...</source>
        <translation>Kurzanleitung …</translation>
    </message>
    <message>
        <source>A:</source>
        <translation>A:</translation>
    </message>
    <message>
        <source>Q:</source>
        <translation>F:</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Zeigen</translation>
    </message>
</context>
<context>
    <name>qm::TMainForm</name>
    <message>
        <source>Select the texts to fit first.</source>
        <translation>Wählen Sie zuerst die anzupassenden Texte aus.</translation>
    </message>
    <message>
        <source>Gives the selected texts one height at which they all fit their ports.</source>
        <translation>Gibt den ausgewählten Texten eine Höhe, bei der alle auf ihre Ports passen.</translation>
    </message>
    <message>
        <source>Opens the edit dialog for the selected figures of the active one's kind.</source>
        <translation>Öffnet den Bearbeitungsdialog für die ausgewählten Figuren von der Art der aktiven.</translation>
    </message>
    <message>
        <source>Selects every figure.</source>
        <translation>Wählt alle Figuren aus.</translation>
    </message>
    <message>
        <source>F&amp;it Selection</source>
        <translation>Auswahl an&amp;gleichen</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>Bearb&amp;eiten…</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Sent to &quot;%1&quot;.</source>
        <translation>An „%1“ gesendet.</translation>
    </message>
    <message>
        <source>There is no panel to label yet. Choose one with File ▸ New... first.</source>
        <translation>Es gibt noch kein Panel zum Beschriften. Wählen Sie zuerst eines mit Datei ▸ Neu….</translation>
    </message>
    <message>
        <source>No label of &quot;%1&quot; was imported.

%2</source>
        <translation>Aus „%1“ wurde keine Beschriftung importiert.

%2</translation>
    </message>
    <message>
        <source>1 port labelled from %2.</source>
        <translation>1 Port aus %2 beschriftet.</translation>
    </message>
    <message>
        <source>%1 ports labelled from %2.</source>
        <translation>%1 Ports aus %2 beschriftet.</translation>
    </message>
    <message>
        <source>1 port label written to %2.</source>
        <translation>1 Portbeschriftung in %2 geschrieben.</translation>
    </message>
    <message>
        <source>%1 port labels written to %2.</source>
        <translation>%1 Portbeschriftungen in %2 geschrieben.</translation>
    </message>
    <message>
        <source>1 figure is not a port label and was left out.</source>
        <translation>1 Figur ist keine Portbeschriftung und wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 figures are not port labels and were left out.</source>
        <translation>%1 Figuren sind keine Portbeschriftungen und wurden ausgelassen.</translation>
    </message>
    <message>
        <source>This panel has no ports in label rows to fill.</source>
        <translation>Dieses Panel hat keine Ports in Beschriftungsreihen, die sich beschriften ließen.</translation>
    </message>
    <message>
        <source>1 port labelled.</source>
        <translation>1 Port beschriftet.</translation>
    </message>
    <message>
        <source>%1 ports labelled.</source>
        <translation>%1 Ports beschriftet.</translation>
    </message>
    <message>
        <source>Nothing to print yet: choose a Patchpanel with New first.</source>
        <translation>Noch nichts zu drucken: Wählen Sie zuerst mit „Neu“ ein Patchpanel.</translation>
    </message>
    <message>
        <source>Nothing to export yet: choose a Patchpanel with New first.</source>
        <translation>Noch nichts zu exportieren: Wählen Sie zuerst mit „Neu“ ein Patchpanel.</translation>
    </message>
    <message>
        <source>Nothing to check yet: choose a Patchpanel with New first.</source>
        <translation>Noch nichts zu prüfen: Wählen Sie zuerst mit „Neu“ ein Patchpanel.</translation>
    </message>
    <message>
        <source>Text tool</source>
        <translation>Textwerkzeug</translation>
    </message>
    <message>
        <source>Bar tool</source>
        <translation>Balkenwerkzeug</translation>
    </message>
    <message>
        <source>Deletes the selected figures.</source>
        <translation>Löscht die ausgewählten Figuren.</translation>
    </message>
    <message>
        <source>Creates a new document.</source>
        <translation>Legt ein neues Dokument an.</translation>
    </message>
    <message>
        <source>Selection tool</source>
        <translation>Auswahlwerkzeug</translation>
    </message>
    <message>
        <source>Prints the current document.</source>
        <translation>Druckt das aktuelle Dokument.</translation>
    </message>
    <message>
        <source>Changes the printer properties.</source>
        <translation>Ändert die Druckereinstellungen.</translation>
    </message>
    <message>
        <source>Opens an existing document.</source>
        <translation>Öffnet ein vorhandenes Dokument.</translation>
    </message>
    <message>
        <source>Saves current document.</source>
        <translation>Speichert das aktuelle Dokument.</translation>
    </message>
    <message>
        <source>Quits Quillmark.</source>
        <translation>Beendet Quillmark.</translation>
    </message>
    <message>
        <source>Saves current document with a new name.</source>
        <translation>Speichert das aktuelle Dokument unter einem neuen Namen.</translation>
    </message>
    <message>
        <source>Displays program information.</source>
        <translation>Zeigt Informationen zum Programm.</translation>
    </message>
    <message>
        <source>Duplicates the selected object.</source>
        <translation>Dupliziert das ausgewählte Objekt.</translation>
    </message>
    <message>
        <source>Restores the last deleted figure.</source>
        <translation>Holt die zuletzt gelöschte Figur zurück.</translation>
    </message>
    <message>
        <source>Helpes you to learn how this program works.</source>
        <translation>Hilft Ihnen zu lernen, wie dieses Programm funktioniert.</translation>
    </message>
    <message>
        <source>Background tool</source>
        <translation>Hintergrundwerkzeug</translation>
    </message>
    <message>
        <source>Shows the pages as Print would send them.</source>
        <translation>Zeigt die Seiten so, wie „Drucken“ sie senden würde.</translation>
    </message>
    <message>
        <source>Prints rulers to measure how true the printer prints.</source>
        <translation>Druckt Lineale, an denen sich messen lässt, wie maßhaltig der Drucker druckt.</translation>
    </message>
    <message>
        <source>Writes the printout to a PDF, SVG or PNG file.</source>
        <translation>Schreibt den Ausdruck in eine PDF-, SVG- oder PNG-Datei.</translation>
    </message>
    <message>
        <source>Prints the label rows of several documents on shared pages.</source>
        <translation>Druckt die Beschriftungsreihen mehrerer Dokumente auf gemeinsame Seiten.</translation>
    </message>
    <message>
        <source>Writes the label rows of several documents on shared pages to a file.</source>
        <translation>Schreibt die Beschriftungsreihen mehrerer Dokumente auf gemeinsamen Seiten in eine Datei.</translation>
    </message>
    <message>
        <source>Lists the texts and figures that would print wrongly.</source>
        <translation>Listet die Texte und Figuren auf, die falsch gedruckt würden.</translation>
    </message>
    <message>
        <source>Labels the ports from a CSV sheet.</source>
        <translation>Beschriftet die Ports aus einer CSV-Tabelle.</translation>
    </message>
    <message>
        <source>Writes the port labels to a CSV sheet.</source>
        <translation>Schreibt die Portbeschriftungen in eine CSV-Tabelle.</translation>
    </message>
    <message>
        <source>Labels ports by a pattern.</source>
        <translation>Beschriftet Ports nach einem Muster.</translation>
    </message>
    <message>
        <source>Opens the user guide in the browser.</source>
        <translation>Öffnet das Benutzerhandbuch im Browser.</translation>
    </message>
    <message>
        <source>Takes back the last change.</source>
        <translation>Nimmt die letzte Änderung zurück.</translation>
    </message>
    <message>
        <source>Repeats the last change taken back.</source>
        <translation>Wiederholt die zuletzt zurückgenommene Änderung.</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>New Text</source>
        <translation>Neuer Text</translation>
    </message>
    <message>
        <source>New Bar</source>
        <translation>Neuer Balken</translation>
    </message>
    <message>
        <source>New Background field</source>
        <translation>Neues Hintergrundfeld</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Undelete</source>
        <translation>Gelöschtes zurückholen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>Changes the zoom.</source>
        <translation>Ändert den Zoom.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>More Tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu…</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern…</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau…</translation>
    </message>
    <message>
        <source>Print &amp;Calibration Page...</source>
        <translation>&amp;Kalibrierseite drucken…</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xportieren…</translation>
    </message>
    <message>
        <source>&amp;Print Several...</source>
        <translation>&amp;Mehrere drucken…</translation>
    </message>
    <message>
        <source>E&amp;xport Several...</source>
        <translation>Mehrere ex&amp;portieren…</translation>
    </message>
    <message>
        <source>Export &amp;Labels...</source>
        <translation>Beschriftungen exp&amp;ortieren…</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>New &amp;Text</source>
        <translation>Neuer &amp;Text</translation>
    </message>
    <message>
        <source>New &amp;Bar</source>
        <translation>Neuer &amp;Balken</translation>
    </message>
    <message>
        <source>New Back&amp;ground field</source>
        <translation>Neues &amp;Hintergrundfeld</translation>
    </message>
    <message>
        <source>&amp;Fill Ports...</source>
        <translation>Ports be&amp;schriften…</translation>
    </message>
    <message>
        <source>&amp;Check Design...</source>
        <translation>Entwurf &amp;prüfen…</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Quill Mark</source>
        <translation>Ü&amp;ber Quill Mark</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>Benutzer&amp;handbuch</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <translation>Nach %1 exportiert.</translation>
    </message>
    <message>
        <source>Exported %1 pages: %2.</source>
        <translation>%1 Seiten exportiert: %2.</translation>
    </message>
    <message>
        <source>%1 takes part as it was last saved.</source>
        <translation>%1 nimmt so teil, wie es zuletzt gespeichert wurde.</translation>
    </message>
    <message>
        <source>Print Several</source>
        <translation>Mehrere drucken</translation>
    </message>
    <message>
        <source>Export Several</source>
        <translation>Mehrere exportieren</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in your panels: File &gt; New from Library starts a design on it.</source>
        <translation>„%1“ ist jetzt bei Ihren Panels: Datei &gt; Neu aus Bibliothek beginnt einen Entwurf darauf.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is saved in your panels.</source>
        <translation>„%1“ ist bei Ihren Panels gespeichert.</translation>
    </message>
    <message>
        <source>Creates a new document on a panel of the library.</source>
        <translation>Erstellt ein neues Dokument auf einem Panel der Bibliothek.</translation>
    </message>
    <message>
        <source>Describes a panel of your own and keeps it in your library.</source>
        <translation>Beschreibt ein eigenes Panel und legt es in Ihrer Bibliothek ab.</translation>
    </message>
    <message>
        <source>Changes the open design's panel, or one of the library.</source>
        <translation>Ändert das Panel des offenen Entwurfs oder eines der Bibliothek.</translation>
    </message>
    <message>
        <source>New from Li&amp;brary...</source>
        <translation>Neu aus Bib&amp;liothek…</translation>
    </message>
    <message>
        <source>New Panel &amp;Definition...</source>
        <translation>Neue Panel&amp;definition…</translation>
    </message>
    <message>
        <source>Edit Panel De&amp;finition...</source>
        <translation>Paneldefinition bea&amp;rbeiten…</translation>
    </message>
    <message>
        <source>Printer Set&amp;up</source>
        <translation>Drucker&amp;einrichtung</translation>
    </message>
    <message>
        <source>Prin&amp;t</source>
        <translation>Dru&amp;cken</translation>
    </message>
    <message>
        <source>I&amp;mport Labels...</source>
        <translation>Beschriftungen &amp;importieren…</translation>
    </message>
    <message>
        <source>Ex&amp;it</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>Aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Delete Selection</source>
        <translation>Auswahl &amp;löschen</translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>U&amp;ndelete</source>
        <translation>Gelöschtes &amp;zurückholen</translation>
    </message>
    <message>
        <source>Du&amp;plicate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Wiederh&amp;olen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>Wiederh&amp;olen: %1</translation>
    </message>
    <message>
        <source>&amp;HowTo</source>
        <translation>&amp;Kurzanleitung</translation>
    </message>
</context>
<context>
    <name>qm::TNewF</name>
    <message>
        <source>New Patchpanel</source>
        <translation>Neues Patchpanel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Directory</source>
        <translation>&amp;Verzeichnis</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No File Selected</source>
        <translation>Keine Datei ausgewählt</translation>
    </message>
</context>
<context>
    <name>qm::TPatchModel</name>
    <message>
        <source>&quot;%1&quot; could not be read.</source>
        <translation>„%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file has an incompatible version!</source>
        <translation>Die Datei hat eine inkompatible Version!</translation>
    </message>
    <message>
        <source>%1 is damaged: it ends inside its header.</source>
        <translation>%1 ist beschädigt: Die Datei endet mitten im Dateikopf.</translation>
    </message>
    <message>
        <source>%1 is damaged: it ends inside the name of its panel definition.</source>
        <translation>%1 ist beschädigt: Die Datei endet mitten im Namen ihrer Paneldefinition.</translation>
    </message>
    <message>
        <source>The panel definition &quot;%1&quot; that %2 names cannot be read.</source>
        <translation>Die Paneldefinition „%1“, die %2 nennt, kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>There is an error in the File!</source>
        <translation>Die Datei enthält einen Fehler!</translation>
    </message>
    <message>
        <source>%1 ends inside a figure record.</source>
        <translation>%1 endet mitten in einem Figurdatensatz.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be found.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>qm::TPatchPrint</name>
    <message>
        <source>... and %1 more</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>The design has a problem:

</source>
        <translation>Der Entwurf hat ein Problem:

</translation>
    </message>
    <message>
        <source>The design has %1 problems:

</source>
        <translation>Der Entwurf hat %1 Probleme:

</translation>
    </message>
    <message>
        <source>
Edit &gt; Check Design marks them on the panel.</source>
        <translation>
„Bearbeiten &gt; Entwurf prüfen“ markiert sie auf dem Panel.</translation>
    </message>
    <message>
        <source>Print anyway</source>
        <translation>Trotzdem drucken</translation>
    </message>
    <message>
        <source>Export anyway</source>
        <translation>Trotzdem exportieren</translation>
    </message>
    <message>
        <source>the printer</source>
        <extracomment>Where a print goes, in &quot;Printing on %1 failed&quot;; a named printer or file is quoted instead.</extracomment>
        <translation>dem Drucker</translation>
    </message>
    <message>
        <source>Printing on %1 could not be started.</source>
        <translation>Der Druck auf %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Printing on %1 failed: no new page could be started.</source>
        <translation>Der Druck auf %1 ist fehlgeschlagen: Es konnte keine neue Seite begonnen werden.</translation>
    </message>
    <message>
        <source>Printing on %1 failed: no job is running.</source>
        <translation>Der Druck auf %1 ist fehlgeschlagen: Es läuft kein Auftrag.</translation>
    </message>
    <message>
        <source>Printing on %1 failed: the job could not be finished.</source>
        <translation>Der Druck auf %1 ist fehlgeschlagen: Der Auftrag konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Export Several</source>
        <translation>Mehrere exportieren</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>%1 mm tape, %2 mm printable, %3 dpi</source>
        <translation>%1-mm-Band, %2 mm bedruckbar, %3 dpi</translation>
    </message>
    <message>
        <source>Tape label</source>
        <translation>Bandetikett</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>The designs have a problem:

</source>
        <translation>Die Entwürfe haben ein Problem:

</translation>
    </message>
    <message>
        <source>The designs have %1 problems:

</source>
        <translation>Die Entwürfe haben %1 Probleme:

</translation>
    </message>
</context>
<context>
    <name>qm::TPictureForm</name>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
</context>
<context>
    <name>qm::TPrintout</name>
    <message>
        <source>The panel is too wide to print on this paper: it would take more than %1 shifted copies.</source>
        <translation>Das Panel ist zu breit für dieses Papier: Es bräuchte mehr als %1 versetzte Kopien.</translation>
    </message>
</context>
<context>
    <name>qm::TQuillApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>qm::TRecoverForm</name>
    <message>
        <source>%1 (not found: Restore asks where it is)</source>
        <translation>%1 (nicht gefunden: Wiederherstellen fragt, wo sie ist)</translation>
    </message>
    <message>
        <source>Recover Unsaved Work</source>
        <translation>Ungesicherte Arbeit wiederherstellen</translation>
    </message>
    <message>
        <source>Quillmark ended without saving these designs. Restore opens one as a changed design; Later keeps it for the next start.</source>
        <translation>Quillmark wurde beendet, ohne diese Entwürfe zu speichern. „Wiederherstellen“ öffnet einen als geänderten Entwurf; „Später“ hebt ihn für den nächsten Start auf.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2, changed %3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2, geändert %3</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>qm::TScreenViewerAccessible</name>
    <message>
        <source>port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>ports %1–%2</source>
        <translation>Ports %1–%2</translation>
    </message>
    <message>
        <source>Text &quot;%1&quot;</source>
        <translation>Text „%1“</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>Balken</translation>
    </message>
    <message>
        <source>Background field</source>
        <translation>Hintergrundfeld</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>Reihe %1</translation>
    </message>
    <message>
        <source>No panel</source>
        <translation>Kein Panel</translation>
    </message>
</context>
<context>
    <name>qm::TSheetColumnsF</name>
    <message>
        <source>Text &amp;height:</source>
        <translation>Text&amp;höhe:</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Label Columns</source>
        <translation>Spalten der Beschriftungen</translation>
    </message>
    <message>
        <source>Along the rows</source>
        <translation>Entlang der Reihen</translation>
    </message>
    <message>
        <source>Odd on top, even below</source>
        <translation>Ungerade oben, gerade unten</translation>
    </message>
    <message>
        <source>&amp;Port number from:</source>
        <translation>&amp;Portnummer aus:</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>Second &amp;line:</source>
        <translation>&amp;Zweite Zeile:</translation>
    </message>
    <message>
        <source>&amp;Fill:</source>
        <translation>&amp;Füllung:</translation>
    </message>
    <message>
        <source>De&amp;vice column:</source>
        <translation>&amp;Gerätespalte:</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>G&amp;erät:</translation>
    </message>
    <message>
        <source>&amp;Numbering:</source>
        <translation>&amp;Nummerierung:</translation>
    </message>
    <message>
        <source>Row %1, port %2: </source>
        <translation>Reihe %1, Port %2: </translation>
    </message>
    <message>
        <source>(text kept)</source>
        <translation>(Text bleibt)</translation>
    </message>
    <message>
        <source>1 port</source>
        <translation>1 Port</translation>
    </message>
    <message>
        <source>%1 ports</source>
        <translation>%1 Ports</translation>
    </message>
    <message>
        <source>Choose the device whose labels go on this panel: the open design is named after none of them.</source>
        <translation>Wählen Sie das Gerät, dessen Beschriftungen auf dieses Panel kommen: Der offene Entwurf ist nach keinem von ihnen benannt.</translation>
    </message>
</context>
<context>
    <name>qm::TShellDialogs</name>
    <message>
        <source>&quot;%1&quot; is a document or panel definition and is not written over; an export is a .pdf, .svg or .png file.</source>
        <translation>„%1“ ist ein Dokument oder eine Paneldefinition und wird nicht überschrieben; ein Export ist eine .pdf-, .svg- oder .png-Datei.</translation>
    </message>
    <message>
        <source>Patchpanel (*.ppf);;All Files (*)</source>
        <translation>Patchpanel (*.ppf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All Files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Save changes of current Patchpanel?</source>
        <translation>Änderungen am aktuellen Patchpanel speichern?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read-only.</source>
        <translation>„%1“ ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>These pages already exist:

%1

Do you want to replace them?</source>
        <translation>Diese Seiten gibt es bereits:

%1

Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Load Patchpanel</source>
        <translation>Patchpanel öffnen</translation>
    </message>
    <message>
        <source>Save Patchpanel</source>
        <translation>Patchpanel speichern</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>&amp;Paper:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <source>O&amp;rientation:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <source>Check Design</source>
        <translation>Entwurf prüfen</translation>
    </message>
    <message>
        <source>The design check found no problems.</source>
        <translation>Die Entwurfsprüfung hat keine Probleme gefunden.</translation>
    </message>
    <message>
        <source>The design has a problem, outlined in red on the panel:

</source>
        <translation>Der Entwurf hat ein Problem, rot umrandet auf dem Panel:

</translation>
    </message>
    <message>
        <source>The design has %1 problems, outlined in red on the panel:

</source>
        <translation>Der Entwurf hat %1 Probleme, rot umrandet auf dem Panel:

</translation>
    </message>
    <message>
        <source>Import Labels</source>
        <translation>Beschriftungen importieren</translation>
    </message>
    <message>
        <source>Export Labels</source>
        <translation>Beschriftungen exportieren</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Load Patchpanel Definition</source>
        <translation>Patchpanel-Definition öffnen</translation>
    </message>
    <message>
        <source>Patchpanel Definition-File (*.ppd);;All Files (*)</source>
        <translation>Patchpanel-Definitionsdatei (*.ppd);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>qm::TStripPacking</name>
    <message>
        <source>The paper is too narrow for the packed pages: a label or a piece of a strip would not be whole on one piece.</source>
        <translation>Das Papier ist zu schmal für die gemeinsamen Seiten: Eine Beschriftung oder ein Stück eines Streifens stünde auf keinem Stück ganz.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2</source>
        <translation>„%1“ ist beschädigt: %2</translation>
    </message>
</context>
<context>
    <name>qm::UserGuide</name>
    <message>
        <source>en</source>
        <comment>The code of the language the user guide is written in: its folder in the installed guide (share/quillmark/guide/de). Leave &quot;en&quot; while there is no guide in this language.</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>The user guide is not installed: %1 is missing.</source>
        <translation>Das Benutzerhandbuch ist nicht installiert: %1 fehlt.</translation>
    </message>
    <message>
        <source>No browser could show the user guide %1.</source>
        <translation>Kein Browser konnte das Benutzerhandbuch %1 anzeigen.</translation>
    </message>
</context>
<context>
    <name>qm::TDocumentSession</name>
    <message>
        <source>Saved as &quot;%1&quot;.</source>
        <translation>Gespeichert als „%1“.</translation>
    </message>
    <message>
        <source>The recovery copy could be read only in part. What could be read is shown as a new design without a name; the copy was set aside as &quot;%1&quot;.</source>
        <translation>Die Wiederherstellungskopie konnte nur zum Teil gelesen werden. Was gelesen werden konnte, wird als neuer Entwurf ohne Namen gezeigt; die Kopie wurde als „%1“ beiseitegelegt.</translation>
    </message>
    <message>
        <source>Unsaved work is not being kept: %1</source>
        <translation>Ungespeicherte Arbeit wird nicht gesichert: %1</translation>
    </message>
    <message>
        <source>Nothing to save yet: choose a Patchpanel with New first.</source>
        <translation>Noch nichts zu speichern: Wählen Sie zuerst mit „Neu“ ein Patchpanel.</translation>
    </message>
    <message>
        <source>The panel definition &quot;%1&quot; cannot be read: it is missing, unreadable or not a panel definition.</source>
        <translation>Die Paneldefinition „%1“ kann nicht gelesen werden: Sie fehlt, ist nicht lesbar oder keine Paneldefinition.</translation>
    </message>
    <message>
        <source>What could be read is shown as a new design without a name; &quot;%1&quot; is unchanged.</source>
        <translation>Was sich lesen ließ, wird als neuer Entwurf ohne Namen gezeigt; „%1“ bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>qm::TZoomControl</name>
    <message>
        <source>Screen</source>
        <translation>Fenster</translation>
    </message>
</context>
<context>
    <name>qm::THeightChoice</name>
    <message>
        <source>One height for all the texts, as large as the longest allows</source>
        <translation>Eine Höhe für alle Texte, so groß, wie der längste es zulässt</translation>
    </message>
    <message>
        <source>Fit to the port&amp;s</source>
        <translation>Höhe an die Ports angle&amp;ichen</translation>
    </message>
</context>
<context>
    <name>qm::TTapeSetupForm</name>
    <message>
        <source>Printer Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Drucker:</translation>
    </message>
    <message>
        <source>%1 mm (%2 mm printable)</source>
        <translation>%1 mm (%2 mm bedruckbar)</translation>
    </message>
    <message>
        <source>&amp;Tape:</source>
        <translation>&amp;Band:</translation>
    </message>
    <message>
        <source>Tape</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Print the tape calibration label, measure its 100 mm ruler and give 100 mm divided by what you measured, in per cent.</source>
        <translation>Drucken Sie das Kalibrieretikett, messen Sie sein 100-mm-Lineal und geben Sie 100 mm geteilt durch das Gemessene in Prozent an.</translation>
    </message>
    <message>
        <source>&amp;Length scale:</source>
        <translation>&amp;Längenmaßstab:</translation>
    </message>
    <message>
        <source>Length scale</source>
        <translation>Längenmaßstab</translation>
    </message>
    <message>
        <source>The tape and calibration of &quot;%1&quot; could not be kept: the settings cannot be written.</source>
        <translation>Band und Kalibrierung von „%1“ konnten nicht gespeichert werden: Die Einstellungen lassen sich nicht schreiben.</translation>
    </message>
</context>
<context>
    <name>qm::TNewFromLibraryForm</name>
    <message>
        <source>New from Library</source>
        <translation>Neu aus Bibliothek</translation>
    </message>
    <message>
        <source>&amp;Panels:</source>
        <translation>&amp;Panels:</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>Your own panels are kept in %1.</source>
        <translation>Ihre eigenen Panels liegen in %1.</translation>
    </message>
</context>
<context>
    <name>qm::TPanelDrawingView</name>
    <message>
        <source>Drawing of the panel</source>
        <translation>Zeichnung des Panels</translation>
    </message>
</context>
<context>
    <name>qm::TPanelEditorForm</name>
    <message>
        <source>File na&amp;me:</source>
        <translation>&amp;Dateiname:</translation>
    </message>
    <message>
        <source>Descriptio&amp;n:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>Panel &amp;width:</source>
        <translation>&amp;Panelbreite:</translation>
    </message>
    <message>
        <source>Panel &amp;height:</source>
        <translation>Pan&amp;elhöhe:</translation>
    </message>
    <message>
        <source>Port r&amp;adius:</source>
        <translation>Port&amp;radius:</translation>
    </message>
    <message>
        <source>&amp;First port centre:</source>
        <translation>Mitte des erste&amp;n Ports:</translation>
    </message>
    <message>
        <source>&amp;Pitch:</source>
        <translation>&amp;Abstand:</translation>
    </message>
    <message>
        <source>Port &amp;count:</source>
        <translation>Anzahl der P&amp;orts:</translation>
    </message>
    <message>
        <source>Or all port c&amp;entres:</source>
        <translation>Oder alle Port&amp;mitten:</translation>
    </message>
    <message>
        <source>Port &amp;rows:</source>
        <translation>Port&amp;zeilen:</translation>
    </message>
    <message>
        <source>Strip &amp;left:</source>
        <translation>Streifen &amp;links:</translation>
    </message>
    <message>
        <source>Strip wid&amp;th:</source>
        <translation>Streifenbrei&amp;te:</translation>
    </message>
    <message>
        <source>Strip hei&amp;ght:</source>
        <translation>Stre&amp;ifenhöhe:</translation>
    </message>
    <message>
        <source>Strip top&amp;s:</source>
        <translation>Ober&amp;kanten der Streifen:</translation>
    </message>
    <message>
        <source>Panel Definition</source>
        <translation>Paneldefinition</translation>
    </message>
    <message>
        <source>19-inch rack panel</source>
        <translation>19-Zoll-Rackpanel</translation>
    </message>
    <message>
        <source>10-inch rack panel</source>
        <translation>10-Zoll-Rackpanel</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source> U</source>
        <translation> HE</translation>
    </message>
    <message>
        <source>&amp;Outline:</source>
        <translation>&amp;Umriss:</translation>
    </message>
    <message>
        <source>Rack un&amp;its:</source>
        <translation>&amp;Höheneinheiten:</translation>
    </message>
    <message>
        <source>blank: the grid above</source>
        <translation>leer: das Raster darüber</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>Rückgän&amp;gig</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>The panel definition was not saved: %1.</source>
        <translation>Die Paneldefinition wurde nicht gespeichert: %1.</translation>
    </message>
</context>
<context>
    <name>qm::TPanelLibraryList</name>
    <message>
        <source>%1 (your own)</source>
        <translation>%1 (eigenes)</translation>
    </message>
</context>
<context>
    <name>qm::TStartPage</name>
    <message>
        <source>Start a design on a panel, or open one.</source>
        <translation>Beginnen Sie einen Entwurf auf einem Panel, oder öffnen Sie einen.</translation>
    </message>
    <message>
        <source>&amp;New design on:</source>
        <translation>&amp;Neuer Entwurf auf:</translation>
    </message>
    <message>
        <source>New design on</source>
        <translation>Neuer Entwurf auf</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>User &amp;Guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>qm::TLabelSheet</name>
    <message>
        <source>a quoted field is never closed; the sheet ends inside it</source>
        <translation>ein Feld in Anführungszeichen wird nie geschlossen; die Tabelle endet darin</translation>
    </message>
    <message>
        <source>a field with a quote in it must be quoted whole, its quotes doubled (&quot;like &quot;&quot;this&quot;&quot;&quot;), and nothing may follow its closing quote</source>
        <translation>ein Feld mit einem Anführungszeichen muss ganz in Anführungszeichen stehen, seine Anführungszeichen verdoppelt (&quot;so &quot;&quot;wie hier&quot;&quot;&quot;), und nach dem schließenden darf nichts folgen</translation>
    </message>
    <message>
        <source>the sheet is empty; its first line must name the columns row, port and text</source>
        <translation>die Tabelle ist leer; ihre erste Zeile muss die Spalten row, port und text nennen</translation>
    </message>
    <message>
        <source>the sheet has no device %1; its devices are %2</source>
        <translation>die Tabelle hat kein Gerät %1; ihre Geräte sind %2</translation>
    </message>
    <message>
        <source>the sheet has no labels; below its header, each line names a port in the column %1</source>
        <translation>die Tabelle hat keine Beschriftungen; unter ihrer Kopfzeile nennt jede Zeile einen Port in der Spalte %1</translation>
    </message>
    <message>
        <source>the sheet has no labels; below its header, each line names a row and a port</source>
        <translation>die Tabelle hat keine Beschriftungen; unter ihrer Kopfzeile nennt jede Zeile eine Reihe und einen Port</translation>
    </message>
    <message>
        <source>the column %1 is named twice</source>
        <translation>die Spalte %1 ist zweimal genannt</translation>
    </message>
    <message>
        <source>the column %1 is missing; a sheet needs the columns row, port and text</source>
        <translation>die Spalte %1 fehlt; eine Tabelle braucht die Spalten row, port und text</translation>
    </message>
    <message>
        <source>the column %1 is missing</source>
        <translation>die Spalte %1 fehlt</translation>
    </message>
    <message>
        <source>the column %1 is missing; a sheet needs the columns row, port and text, or %2 as a DCIM export has them</source>
        <translation>die Spalte %1 fehlt; eine Tabelle braucht die Spalten row, port und text oder, wie ein DCIM-Export, %2</translation>
    </message>
    <message>
        <source>the line ends before this column; it has %1 fields and the header %2</source>
        <translation>die Zeile endet vor dieser Spalte; sie hat %1 Felder und die Kopfzeile %2</translation>
    </message>
    <message>
        <source>the line has more fields than the header names columns</source>
        <translation>die Zeile hat mehr Felder, als die Kopfzeile Spalten nennt</translation>
    </message>
    <message>
        <source>a second line cannot break into more lines</source>
        <translation>eine zweite Zeile kann nicht in weitere Zeilen umbrechen</translation>
    </message>
    <message>
        <source>the line names no device</source>
        <translation>die Zeile nennt kein Gerät</translation>
    </message>
    <message>
        <source>%1 is not a colour of the form RRGGBB</source>
        <translation>%1 ist keine Farbe der Form RRGGBB</translation>
    </message>
    <message>
        <source>the line names no port</source>
        <translation>die Zeile nennt keinen Port</translation>
    </message>
    <message>
        <source>%1 does not end in a port number</source>
        <translation>%1 endet nicht auf eine Portnummer</translation>
    </message>
    <message>
        <source>%1 ends in no port number</source>
        <translation>%1 endet auf keine Portnummer</translation>
    </message>
    <message>
        <source>the text breaks into two lines and line2 is given as well</source>
        <translation>der Text bricht in zwei Zeilen um, und line2 ist auch angegeben</translation>
    </message>
    <message>
        <source>a label has at most two lines</source>
        <translation>eine Beschriftung hat höchstens zwei Zeilen</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 is not a colour of the form #RRGGBB</source>
        <translation>%1 ist keine Farbe der Form #RRGGBB</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 is no text height; it must be above 0 and at most 1000 mm</source>
        <translation>%1 ist keine Texthöhe; sie muss über 0 und höchstens 1000 mm sein</translation>
    </message>
    <message>
        <source>%1 is too small a text height; it must be at least 2.5 mm (a smaller text prints nothing or wrongly)</source>
        <translation>%1 ist eine zu kleine Texthöhe; sie muss mindestens 2,5 mm sein (ein kleinerer Text druckt nichts oder falsch)</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8, yet the file starts with the UTF-8 byte order mark</source>
        <translation>der Text ist kein gültiges UTF-8, obwohl die Datei mit der UTF-8-Bytereihenfolgemarke beginnt</translation>
    </message>
    <message>
        <source>%1 (%2) has no Windows-1252 form; labels are stored in it</source>
        <translation>%1 (%2) hat keine Windows-1252-Form; Beschriftungen werden darin gespeichert</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>column %1: %2</source>
        <translation>Spalte %1: %2</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>the column %1 is not used</source>
        <translation>die Spalte %1 wird nicht verwendet</translation>
    </message>
    <message>
        <source>the columns %1 are not used</source>
        <translation>die Spalten %1 werden nicht verwendet</translation>
    </message>
    <message>
        <source>the file is larger than 16 MB, far more than any panel's labels</source>
        <translation>die Datei ist größer als 16 MB, weit mehr als die Beschriftungen jedes Panels</translation>
    </message>
    <message>
        <source>its only label row is 1</source>
        <translation>seine einzige Beschriftungsreihe ist 1</translation>
    </message>
    <message>
        <source>its label rows are 1 to %1</source>
        <translation>seine Beschriftungsreihen sind 1 bis %1</translation>
    </message>
    <message>
        <source>its only port is 1</source>
        <translation>sein einziger Port ist 1</translation>
    </message>
    <message>
        <source>its ports are 1 to %1</source>
        <translation>seine Ports sind 1 bis %1</translation>
    </message>
    <message>
        <source>this panel has no label rows</source>
        <translation>dieses Panel hat keine Beschriftungsreihen</translation>
    </message>
    <message>
        <source>there is no row %1 on this panel; %2</source>
        <translation>es gibt keine Reihe %1 auf diesem Panel; %2</translation>
    </message>
    <message>
        <source>this panel has no ports</source>
        <translation>dieses Panel hat keine Ports</translation>
    </message>
    <message>
        <source>there is no port %1 on this panel; %2</source>
        <translation>es gibt keinen Port %1 auf diesem Panel; %2</translation>
    </message>
    <message>
        <source>a text height of %1 is more than twice the label strip's height; on this panel it is at most %2</source>
        <translation>eine Texthöhe von %1 ist mehr als die doppelte Höhe des Beschriftungsstreifens; auf diesem Panel ist sie höchstens %2</translation>
    </message>
    <message>
        <source>row %1, port %2 is given on line %3 already</source>
        <translation>Reihe %1, Port %2 ist schon in Zeile %3 angegeben</translation>
    </message>
    <message>
        <source>row %1, port %2 is given twice</source>
        <translation>Reihe %1, Port %2 ist zweimal angegeben</translation>
    </message>
    <message>
        <source>there is no panel to put the labels on</source>
        <translation>es gibt kein Panel, auf das die Beschriftungen kommen könnten</translation>
    </message>
    <message>
        <source>alternate numbering (odd ports on the top row, even ones below) needs a panel of two label rows; this one has %1</source>
        <translation>abwechselnde Nummerierung (ungerade Ports in der oberen Reihe, gerade darunter) braucht ein Panel mit zwei Beschriftungsreihen; dieses hat %1</translation>
    </message>
    <message>
        <source>this panel has no ports in label rows</source>
        <translation>dieses Panel hat keine Ports in Beschriftungsreihen</translation>
    </message>
    <message>
        <source>port %1 is given on line %2 already</source>
        <translation>Port %1 ist schon in Zeile %2 angegeben</translation>
    </message>
    <message>
        <source>there are no letters for %1; letters count from 1 (A)</source>
        <translation>für %1 gibt es keine Buchstaben; Buchstaben zählen ab 1 (A)</translation>
    </message>
</context>
</TS>
