<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AtLimitChoice</name>
    <message>
        <source>No network interface carries the connection now: it cannot be disconnected.</source>
        <translation>Keine Schnittstelle trägt die Verbindung: nichts zu trennen.</translation>
    </message>
    <message>
        <source>NetworkManager does not manage %1: Orvane cannot disconnect it.</source>
        <translation>NetworkManager verwaltet %1 nicht: Orvane kann nicht trennen.</translation>
    </message>
    <message>
        <source>NetworkManager is not running: Orvane cannot disconnect.</source>
        <translation>NetworkManager läuft nicht: Orvane kann nicht trennen.</translation>
    </message>
    <message>
        <source>NetworkManager does not answer: Orvane cannot disconnect.</source>
        <translation>NetworkManager antwortet nicht: Orvane kann nicht trennen.</translation>
    </message>
    <message>
        <source> Limits: </source>
        <translation> Grenzen: </translation>
    </message>
    <message>
        <source>When a limit is reached:</source>
        <translation>Beim Limit:</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Warnen</translation>
    </message>
    <message>
        <source>Warn and disconnect</source>
        <translation>Warnen und trennen</translation>
    </message>
    <message>
        <source>Asking NetworkManager whether it can disconnect...</source>
        <translation>Frage NetworkManager, ob er trennen kann...</translation>
    </message>
</context>
<context>
    <name>Bars</name>
    <message>
        <source>%1 over</source>
        <translation>%1 zu viel</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 übrig</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>BlackBox</name>
    <message>
        <source>A new month began, do you want to take a look a the Black box ?</source>
        <translation>Ein neuer Monat hat begonnen. Blackbox ansehen?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: unknown option &apos;--%2&apos;
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: unbekannte Option „--%2“
„%1 --help“ gibt weitere Hinweise.
</translation>
    </message>
    <message>
        <source>Usage: %1 [/C] [/DEBUG]
       %1 --report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by day|month]
              [--format text|csv|json]
       %1 --report --today|--month|--last-month [--by day|month]
              [--format text|csv|json]
       %1 --status [--json | --format text|json|waybar|i3bar] [--check]
       %1 --status --follow [--format text|json|waybar|i3bar] [--once]
       %1 --show
       %1 --help | --version

Counts the time this machine is connected to the Internet over a dial-up or
metered line, in three counters (session, day, month), from an icon in the
notification area.

  /C          count every moment as connected (no port or host name check)
  /DEBUG      show the S button, which opens the connection diagnostics
  -h, --help  print this help and exit
  --version   print the version and exit
  --report    print connected time and connections per day or month, from
              every kept month and the current counters and limits; --today,
              --month (since the billing day) and --last-month name a period
  --status    print the live counters of the running copy (the saved ones
              when none runs); good for a status bar
  --format    with --status: text, json, waybar or i3bar (one line of JSON)
  --follow    with --status: a line each time the status changes, until
              killed; a not-running line while no copy runs (--once: exit then)
  --check     with --status: exit 0 below every limit, 1 when an early warning
              fired, 2 when a limit is reached, 3 when it cannot tell
  --show      bring the running copy&apos;s window to the front, or start Orvane
              when none runs (the menu entry&apos;s start)

Settings, running totals and the black box of connections live in
$ORVANE_HOME when set, else in ~/.local/share/Orvane.
See orvane(1) for the files and the environment.
</source>
        <translation>Aufruf: %1 [/C] [/DEBUG]
        %1 --report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by day|month]
               [--format text|csv|json]
        %1 --report --today|--month|--last-month [--by day|month]
               [--format text|csv|json]
        %1 --status [--json | --format text|json|waybar|i3bar] [--check]
        %1 --status --follow [--format text|json|waybar|i3bar] [--once]
        %1 --show
        %1 --help | --version

Zählt die Zeit, die dieser Rechner über Modem oder eine getaktete Leitung mit
dem Internet verbunden ist, in drei Zählern (Sitzung, Tag, Monat), über ein
Symbol im Benachrichtigungsfeld.

  /C          jeder Moment zählt als verbunden (kein Port, kein Hostname)
  /DEBUG      zeigt den Knopf S, der die Verbindungsdiagnose öffnet
  -h, --help  zeigt diese Hilfe und endet
  --version   zeigt die Version und endet
  --report    zeigt Zeit und Verbindungen pro Tag oder Monat, aus allen
              behaltenen Monaten und den aktuellen Zählern und Limits; --today,
              --month (seit dem Abrechnungstag) und --last-month wählen einen
              Zeitraum
  --status    zeigt die Zähler der laufenden Kopie (die gespeicherten, wenn
              keine läuft); gut für eine Statusleiste
  --format    mit --status: text, json, waybar oder i3bar (eine Zeile JSON)
  --follow    mit --status: eine Zeile bei jeder Änderung, bis zum Abbruch;
              eine Nicht-gestartet-Zeile ohne laufende Kopie (--once: dann Ende)
  --check     mit --status: Ende mit 0 unter allen Limits, 1 nach einer
              Vorwarnung, 2 bei erreichtem Limit, 3 wenn unklar
  --show      holt das Fenster der laufenden Kopie nach vorn, oder startet
              Orvane, wenn keine läuft (der Start aus dem Menü)

Einstellungen, Summen und die Blackbox der Verbindungen liegen in
$ORVANE_HOME, wenn gesetzt, sonst in ~/.local/share/Orvane.
Dateien und Umgebung: siehe orvane(1).
</translation>
    </message>
</context>
<context>
    <name>Counters</name>
    <message>
        <source>S: </source>
        <translation>S: </translation>
    </message>
    <message>
        <source>D: </source>
        <translation>T: </translation>
    </message>
    <message>
        <source>M: </source>
        <translation>M: </translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source> of </source>
        <translation> von </translation>
    </message>
</context>
<context>
    <name>DataStrip</name>
    <message>
        <source>received %1, sent %2</source>
        <translation>empfangen %1, gesendet %2</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Session:</source>
        <translation>Sitzung:</translation>
    </message>
    <message>
        <source>Session data</source>
        <translation>Daten der Sitzung</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Tag:</translation>
    </message>
    <message>
        <source>Day data</source>
        <translation>Daten des Tages</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Monat:</translation>
    </message>
    <message>
        <source>Month data</source>
        <translation>Daten des Monats</translation>
    </message>
</context>
<context>
    <name>DataTick</name>
    <message>
        <source>Orvane counts the bytes of %1, but this computer has no network interface %1 now: they count 0.</source>
        <translation>Orvane zählt die Bytes von %1, aber dieser Computer hat jetzt keine Netzwerkschnittstelle %1: Sie zählen 0.</translation>
    </message>
</context>
<context>
    <name>Detection</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Couldn&apos;t initialize Winsock 1.1.</source>
        <translation>Winsock 1.1 konnte nicht starten.</translation>
    </message>
    <message>
        <source>GetHostName() failure</source>
        <translation>GetHostName() fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>DigitDisplay</name>
    <message>
        <source>Last session time: </source>
        <translation>Letzte Sitzung: </translation>
    </message>
    <message>
        <source>Session timer</source>
        <translation>Sitzungszähler</translation>
    </message>
    <message>
        <source>Last day time: </source>
        <translation>Letzter Tag: </translation>
    </message>
    <message>
        <source>Day timer</source>
        <translation>Tageszähler</translation>
    </message>
    <message>
        <source>Last month time: </source>
        <translation>Letzter Monat: </translation>
    </message>
    <message>
        <source>Month timer</source>
        <translation>Monatszähler</translation>
    </message>
    <message>
        <source>Session:</source>
        <translation>Sitzung:</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Tag:</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Monat:</translation>
    </message>
</context>
<context>
    <name>DigitRows</name>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
</context>
<context>
    <name>DisconnectCountdown</name>
    <message>
        <source>Orvane: disconnecting in %1 s</source>
        <translation>Orvane: Trennung in %1 s</translation>
    </message>
    <message>
        <source>A limit is reached. Orvane will disconnect this connection in %1 s.</source>
        <translation>Ein Limit ist erreicht. Orvane trennt diese Verbindung in %1 s.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Orvane could not disconnect</source>
        <translation>Orvane konnte nicht trennen</translation>
    </message>
    <message>
        <source>No dial-up link (ppp) is up now. Orvane takes down only the link it times, so nothing was disconnected.</source>
        <translation>Gerade besteht keine Einwahlverbindung (ppp). Orvane trennt nur die Verbindung, die es misst; es wurde nichts getrennt.</translation>
    </message>
    <message>
        <source>The interface Orvane times is not there now, so nothing was disconnected.</source>
        <translation>Die Schnittstelle, die Orvane misst, ist gerade nicht vorhanden; es wurde nichts getrennt.</translation>
    </message>
</context>
<context>
    <name>DisconnectLink</name>
    <message>
        <source>the system bus does not answer</source>
        <translation>der Systembus antwortet nicht</translation>
    </message>
    <message>
        <source>NetworkManager refused: %1</source>
        <translation>NetworkManager lehnte ab: %1</translation>
    </message>
    <message>
        <source>NetworkManager did not answer in time</source>
        <translation>NetworkManager antwortete nicht rechtzeitig</translation>
    </message>
    <message>
        <source>no network interface carries the connection</source>
        <translation>keine Schnittstelle trägt die Verbindung</translation>
    </message>
    <message>
        <source>NetworkManager is not running</source>
        <translation>NetworkManager läuft nicht</translation>
    </message>
    <message>
        <source>NetworkManager has no device for %1 (%2)</source>
        <translation>NetworkManager hat kein Gerät für %1 (%2)</translation>
    </message>
    <message>
        <source>%1 has no active connection</source>
        <translation>%1 hat keine aktive Verbindung</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The help file was not found:
</source>
        <translation>Die Hilfedatei wurde nicht gefunden:
</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>%1 %2, limit %3</source>
        <translation>%1 %2, Limit %3</translation>
    </message>
    <message>
        <source>Orvane: %1% of the session limit</source>
        <translation>Orvane: %1 % des Sitzungslimits</translation>
    </message>
    <message>
        <source>Orvane: %1% of the day limit</source>
        <translation>Orvane: %1 % des Tageslimits</translation>
    </message>
    <message>
        <source>Orvane: %1% of the month limit</source>
        <translation>Orvane: %1 % des Monatslimits</translation>
    </message>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1 %2 von %3</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for this session.</source>
        <translation>Sie haben %1 % Ihres Datenlimits für diese Sitzung verbraucht.</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for today.</source>
        <translation>Sie haben %1 % Ihres Datenlimits für heute verbraucht.</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for this month.</source>
        <translation>Sie haben %1 % Ihres Datenlimits für diesen Monat verbraucht.</translation>
    </message>
    <message>
        <source>At this pace the month&apos;s data ends at %1, past its limit of %2.</source>
        <translation>Bei diesem Tempo endet der Monat bei %1 Daten, über dem Limit von %2.</translation>
    </message>
    <message>
        <source>At this pace the month ends at %1, past its limit of %2.</source>
        <translation>Bei diesem Tempo endet der Monat bei %1, über dem Limit von %2.</translation>
    </message>
    <message>
        <source>Orvane: this month&apos;s pace would pass its limit</source>
        <translation>Orvane: bei diesem Tempo wird das Monatslimit überschritten</translation>
    </message>
    <message>
        <source>Orvane counts nothing yet</source>
        <translation>Orvane zählt noch nichts</translation>
    </message>
    <message>
        <source>Choose what to watch in Options: in the icon&apos;s menu, or in the File menu of the main window.</source>
        <translation>Wählen Sie in den Einstellungen, was Orvane beobachtet: im Menü des Symbols oder im Menü Datei des Hauptfensters.</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>Orvane cannot write the file
%1

%2.

Counting goes on, and Orvane tries again at the next save.</source>
        <translation>Orvane kann die Datei nicht schreiben:
%1

%2.

Das Zählen geht weiter; Orvane versucht es beim nächsten Speichern erneut.</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Es ist keine normale Datei</translation>
    </message>
    <message>
        <source> (and the part written could not be taken back)</source>
        <translation> (und der geschriebene Teil ließ sich nicht zurücknehmen)</translation>
    </message>
    <message>
        <source>It is larger than %1 bytes</source>
        <translation>Sie ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>It is not a data file of this program; counting starts again at zero</source>
        <translation>Es ist keine Datendatei dieses Programms; das Zählen beginnt bei null</translation>
    </message>
    <message>
        <source>Its folder could not be made</source>
        <translation>Sein Ordner ließ sich nicht anlegen</translation>
    </message>
    <message>
        <source>a file has the name of this folder</source>
        <translation>eine Datei trägt den Namen dieses Ordners</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>ist ein Ordner</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine normale Datei</translation>
    </message>
    <message>
        <source>: permission denied</source>
        <translation>: Zugriff verweigert</translation>
    </message>
    <message>
        <source>: not a folder</source>
        <translation>: kein Ordner</translation>
    </message>
    <message>
        <source>: It is not a data file of this program</source>
        <translation>: Es ist keine Datendatei dieses Programms</translation>
    </message>
    <message>
        <source>It is not a plan file of this program; its early warnings may come again</source>
        <translation>Es ist keine Plandatei dieses Programms; ihre Vorwarnungen können wiederkommen</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is far too big for settings</source>
        <translation>sie ist viel zu groß für Einstellungen</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>none</source>
        <translation>keins</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>(no connection found)
</source>
        <translation>(keine Verbindung gefunden)
</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>
No counters found (ORV.DAT).
</source>
        <translation>
Keine Zähler gefunden (ORV.DAT).
</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>--today, --month and --last-month exclude each other</source>
        <translation>--today, --month und --last-month schließen sich aus</translation>
    </message>
    <message>
        <source> wants a value</source>
        <translation> braucht einen Wert</translation>
    </message>
    <message>
        <source>--today, --month and --last-month exclude --from and --to</source>
        <translation>--today, --month und --last-month schließen --from und --to aus</translation>
    </message>
    <message>
        <source>--from comes after --to</source>
        <translation>--from liegt nach --to</translation>
    </message>
    <message>
        <source>orvane: cannot read %1
</source>
        <translation>orvane: %1 ist nicht lesbar
</translation>
    </message>
    <message>
        <source>orvane: skipped %1 damaged line
</source>
        <translation>orvane: %1 beschädigte Zeile übersprungen
</translation>
    </message>
    <message>
        <source>orvane: skipped %1 damaged lines
</source>
        <translation>orvane: %1 beschädigte Zeilen übersprungen
</translation>
    </message>
    <message>
        <source>The data total takes in the provider&apos;s figure for %1 (Month&apos;s data used in Options).
</source>
        <translation>Die Datensumme enthält die Zahl des Anbieters für %1 (Daten im Monat, in den Einstellungen).
</translation>
    </message>
    <message>
        <source>orvane: the running copy of Orvane did not answer: what it has not saved is left out
</source>
        <translation>orvane: die laufende Kopie von Orvane hat nicht geantwortet: was sie noch nicht gespeichert hat, fehlt
</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>no limit</source>
        <translation>kein Limit</translation>
    </message>
    <message>
        <source>limit </source>
        <translation>Limit </translation>
    </message>
    <message>
        <source>%1 data %2 received, %3 sent (%4)</source>
        <translation>%1 Daten %2 empfangen, %3 gesendet (%4)</translation>
    </message>
    <message>
        <source>Tip shows the session counter</source>
        <translation>Der Tipp zeigt den Sitzungszähler</translation>
    </message>
    <message>
        <source>Tip shows the day counter</source>
        <translation>Der Tipp zeigt den Tageszähler</translation>
    </message>
    <message>
        <source>Tip shows the month counter</source>
        <translation>Der Tipp zeigt den Monatszähler</translation>
    </message>
    <message>
        <source>Tip shows the program&apos;s name</source>
        <translation>Der Tipp zeigt den Namen des Programms</translation>
    </message>
    <message>
        <source>session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>%1 a day left for %2 day; %3 at this pace</source>
        <translation>%1 am Tag für den %2 restlichen Tag; %3 bei diesem Tempo</translation>
    </message>
    <message>
        <source>%1 a day left for %2 days; %3 at this pace</source>
        <translation>%1 am Tag für %2 restliche Tage; %3 bei diesem Tempo</translation>
    </message>
    <message>
        <source>MM-dd-yyyy HH:mm:ss</source>
        <translation>dd.MM.yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>Orvane is not running and has no saved totals.</source>
        <translation>Orvane läuft nicht und hat keine gespeicherten Summen.</translation>
    </message>
    <message>
        <source>Orvane is not running; saved totals:</source>
        <translation>Orvane läuft nicht; gespeicherte Summen:</translation>
    </message>
    <message>
        <source>Last session</source>
        <translation>Letzte Sitzung</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Left: </source>
        <translation>Übrig: </translation>
    </message>
    <message>
        <source>Month&apos;s pace: </source>
        <translation>Monatstempo: </translation>
    </message>
    <message>
        <source>Data left: </source>
        <translation>Daten übrig: </translation>
    </message>
    <message>
        <source>Month&apos;s data pace: </source>
        <translation>Datentempo des Monats: </translation>
    </message>
    <message>
        <source>Timing since %1</source>
        <translation>Zählt seit %1</translation>
    </message>
    <message>
        <source>Not timing</source>
        <translation>Zählt nicht</translation>
    </message>
</context>
<context>
    <name>Tick</name>
    <message>
        <source>Connection detected. Do you want to time this connection ?</source>
        <translation>Verbindung erkannt. Soll diese Verbindung gezählt werden?</translation>
    </message>
</context>
<context>
    <name>TimeBars</name>
    <message>
        <source>Session hours</source>
        <translation>Sitzungsstunden</translation>
    </message>
    <message>
        <source>Session minutes</source>
        <translation>Sitzungsminuten</translation>
    </message>
    <message>
        <source>Session seconds</source>
        <translation>Sitzungssekunden</translation>
    </message>
    <message>
        <source>Day hours</source>
        <translation>Tagesstunden</translation>
    </message>
    <message>
        <source>Day minutes</source>
        <translation>Tagesminuten</translation>
    </message>
    <message>
        <source>Day seconds</source>
        <translation>Tagessekunden</translation>
    </message>
    <message>
        <source>Month hours</source>
        <translation>Monatsstunden</translation>
    </message>
    <message>
        <source>Month minutes</source>
        <translation>Monatsminuten</translation>
    </message>
    <message>
        <source>Month seconds</source>
        <translation>Monatssekunden</translation>
    </message>
</context>
<context>
    <name>UsageChart</name>
    <message>
        <source>1 connection</source>
        <translation>1 Verbindung</translation>
    </message>
    <message>
        <source>%1 connections</source>
        <translation>%1 Verbindungen</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>ddd MM-dd-yyyy</source>
        <translation>ddd dd.MM.yyyy</translation>
    </message>
    <message>
        <source>%1: %2 (%3 received, %4 sent)</source>
        <translation>%1: %2 (%3 empfangen, %4 gesendet)</translation>
    </message>
    <message>
        <source>Reading the black box...</source>
        <translation>Lese die Blackbox...</translation>
    </message>
    <message>
        <source>No data counted in these months</source>
        <translation>Keine Daten in diesen Monaten</translation>
    </message>
    <message>
        <source>No data counted in these days</source>
        <translation>Keine Daten an diesen Tagen</translation>
    </message>
    <message>
        <source>No connections in these months</source>
        <translation>Keine Verbindungen in diesen Monaten</translation>
    </message>
    <message>
        <source>No connections in these days</source>
        <translation>Keine Verbindungen an diesen Tagen</translation>
    </message>
    <message>
        <source>MMM</source>
        <translation>MMM</translation>
    </message>
    <message>
        <source>MM-dd</source>
        <translation>dd.MM.</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>%1 (%2 to %3)</source>
        <translation>%1 (%2 bis %3)</translation>
    </message>
</context>
<context>
    <name>Waiting</name>
    <message>
        <source>Orvane is to watch a network interface, but none is chosen, so no connection can be counted.</source>
        <translation>Orvane soll eine Netzwerkschnittstelle beobachten, aber keine ist gewählt: keine Verbindung kann gezählt werden.</translation>
    </message>
    <message>
        <source>Orvane watches the serial port %1 (%2), but this computer has no modem there, so no connection can be counted.</source>
        <translation>Orvane beobachtet die serielle Schnittstelle %1 (%2), aber dort hat dieser Rechner kein Modem: keine Verbindung kann gezählt werden.</translation>
    </message>
</context>
<context>
    <name>frmAboutBox</name>
    <message>
        <source>Windows has been running for </source>
        <translation>Windows läuft seit </translation>
    </message>
    <message>
        <source>About Orvane</source>
        <translation>Über Orvane</translation>
    </message>
</context>
<context>
    <name>frmAjustement</name>
    <message>
        <source>Timers adjustment</source>
        <translation>Zähler anpassen</translation>
    </message>
    <message>
        <source> Session:</source>
        <translation> Sitzung:</translation>
    </message>
    <message>
        <source> Day:</source>
        <translation> Tag:</translation>
    </message>
    <message>
        <source> Month:</source>
        <translation> Monat:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmBlackBox</name>
    <message>
        <source>** The Black box is too big to be shown entirely **</source>
        <translation>** Die Blackbox ist zu groß, um ganz gezeigt zu werden **</translation>
    </message>
    <message>
        <source>** The old Black box is too big to be shown entirely **</source>
        <translation>** Die alte Blackbox ist zu groß, um ganz gezeigt zu werden **</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the Black box</source>
        <translation>Die Blackbox ließ sich nicht öffnen</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the old Black box</source>
        <translation>Die alte Blackbox ließ sich nicht öffnen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Blackbox</translation>
    </message>
    <message>
        <source>Total time of connections:</source>
        <translation>Gesamtzeit der Verbindungen:</translation>
    </message>
    <message>
        <source>Note: An * means that Orvane has been stopped during</source>
        <translation>Hinweis: Ein * heißt, dass Orvane während dieser</translation>
    </message>
    <message>
        <source>this connection. The connection time is probably higher.</source>
        <translation>Verbindung beendet wurde. Sie dauerte wohl länger.</translation>
    </message>
    <message>
        <source>  Date         Start       End      Lenght</source>
        <translation>  Datum        Beginn      Ende     Dauer</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Alte</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuelle</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the old Black box ?</source>
        <translation>Die alte Blackbox wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the Black box ?</source>
        <translation>Die Blackbox wirklich löschen?</translation>
    </message>
    <message>
        <source>The specified Black box cannot be erased</source>
        <translation>Diese Blackbox lässt sich nicht löschen</translation>
    </message>
</context>
<context>
    <name>frmDebug</name>
    <message>
        <source>TCP/IP Info: </source>
        <translation>TCP/IP-Info: </translation>
    </message>
    <message>
        <source>TCP/IP Status: </source>
        <translation>TCP/IP-Status: </translation>
    </message>
    <message>
        <source>COM Port: </source>
        <translation>COM-Port: </translation>
    </message>
    <message>
        <source> Debug Info</source>
        <translation> Diagnose</translation>
    </message>
</context>
<context>
    <name>frmFirstConnection</name>
    <message>
        <source>This computer is online through a metered connection.</source>
        <translation>Dieser Rechner ist über eine getaktete Verbindung online.</translation>
    </message>
    <message>
        <source>This computer is online through a metered connection (%1).</source>
        <translation>Dieser Rechner ist über eine getaktete Verbindung online (%1).</translation>
    </message>
    <message>
        <source>Count the time this connection is up? Orvane will then count it instead of the modem&apos;s serial port.</source>
        <translation>Die Zeit dieser Verbindung zählen? Orvane zählt sie dann statt der seriellen Schnittstelle des Modems.</translation>
    </message>
    <message>
        <source>This computer is online through the network interface %1, not through a modem.</source>
        <translation>Dieser Rechner ist über die Netzwerkschnittstelle %1 online, nicht über ein Modem.</translation>
    </message>
    <message>
        <source>Count the time %1 is up? Orvane will then count it instead of the modem&apos;s serial port.</source>
        <translation>Die Zeit zählen, in der %1 verbunden ist? Orvane zählt sie dann statt der seriellen Schnittstelle des Modems.</translation>
    </message>
    <message>
        <source>Count its data too (bytes received and sent)</source>
        <translation>Auch ihre Daten zählen (empfangene und gesendete Bytes)</translation>
    </message>
    <message>
        <source>Count this connection</source>
        <translation>Diese Verbindung zählen</translation>
    </message>
    <message>
        <source>Keep the modem (%1)</source>
        <translation>Modem behalten (%1)</translation>
    </message>
</context>
<context>
    <name>frmHistory</name>
    <message>
        <source>Export CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Connected time</source>
        <translation>Verbindungszeit</translation>
    </message>
    <message>
        <source>%1 per day, last %2 days</source>
        <translation>%1 pro Tag, letzte %2 Tage</translation>
    </message>
    <message>
        <source>%1 per month, last %2 months</source>
        <translation>%1 pro Monat, letzte %2 Monate</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>CSV-Export...</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>&amp;Zeigen:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>This month: %1 left, %2 a day for %3 day, %4 at this pace</source>
        <translation>Dieser Monat: %1 übrig, %2 am Tag für %3 Tag, %4 bei diesem Tempo</translation>
    </message>
    <message>
        <source>This month: %1 left, %2 a day for %3 days, %4 at this pace</source>
        <translation>Dieser Monat: %1 übrig, %2 am Tag für %3 Tage, %4 bei diesem Tempo</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1.</source>
        <translation>%1 ließ sich nicht lesen.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1 and %2 more.</source>
        <translation>%1 und %2 weitere ließen sich nicht lesen.</translation>
    </message>
    <message>
        <source>No connection in the black box for the last %1 months.</source>
        <translation>Keine Verbindung in der Blackbox in den letzten %1 Monaten.</translation>
    </message>
    <message>
        <source>The black box is off (Setup): connections are not kept.</source>
        <translation>Die Blackbox ist aus (Optionen): Verbindungen werden nicht behalten.</translation>
    </message>
    <message>
        <source>1 damaged line skipped.</source>
        <translation>1 beschädigte Zeile übersprungen.</translation>
    </message>
    <message>
        <source>%1 damaged lines skipped.</source>
        <translation>%1 beschädigte Zeilen übersprungen.</translation>
    </message>
    <message>
        <source>%1 is written without what couldn&apos;t be read:
%2</source>
        <translation>%1 ist geschrieben, ohne das Unlesbare:
%2</translation>
    </message>
    <message>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>%1 ließ sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Up to %1 shares from %2 to %3, such as 50, 80, 90</source>
        <translation>Bis zu %1 Anteile von %2 bis %3, etwa 50, 80, 90</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source> Month: </source>
        <translation> Monat: </translation>
    </message>
    <message>
        <source>The month counter starts again on day</source>
        <translation>Der Monatszähler beginnt am Tag</translation>
    </message>
    <message>
        <source>of each month</source>
        <translation>jedes Monats neu</translation>
    </message>
    <message>
        <source> Login: </source>
        <translation> Anmeldung: </translation>
    </message>
    <message>
        <source> Start Orvane when I log in</source>
        <translation> Orvane bei der Anmeldung starten</translation>
    </message>
    <message>
        <source> Desktop notifications: </source>
        <translation> Desktop-Benachrichtigungen: </translation>
    </message>
    <message>
        <source> Show desktop notifications</source>
        <translation> Benachrichtigungen zeigen</translation>
    </message>
    <message>
        <source> Early warning at</source>
        <translation> Vorwarnung bei</translation>
    </message>
    <message>
        <source>Early warning shares</source>
        <translation>Anteile der Vorwarnung</translation>
    </message>
    <message>
        <source>% of each limit</source>
        <translation>% jedes Limits</translation>
    </message>
    <message>
        <source> Warn when this month&apos;s pace would pass its limit</source>
        <translation> Warnen, wenn das Monatstempo das Limit übersteigt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> Connected while: </source>
        <translation> Verbunden, solange: </translation>
    </message>
    <message>
        <source> the modem&apos;s serial port (chosen in Setup) is in use</source>
        <translation> der serielle Port des Modems (siehe Optionen) belegt ist</translation>
    </message>
    <message>
        <source> this network interface is up:</source>
        <translation> diese Schnittstelle aktiv ist:</translation>
    </message>
    <message>
        <source> the system says the connection is metered or mobile</source>
        <translation> das System die Verbindung als getaktet meldet</translation>
    </message>
    <message>
        <source>No network information service answers on this system.</source>
        <translation>Kein Netzwerk-Infodienst antwortet auf diesem System.</translation>
    </message>
    <message>
        <source> Data: </source>
        <translation> Daten: </translation>
    </message>
    <message>
        <source> Count data</source>
        <translation> Daten zählen</translation>
    </message>
    <message>
        <source> Session limit:</source>
        <translation> Sitzungslimit:</translation>
    </message>
    <message>
        <source> Day limit:</source>
        <translation> Tageslimit:</translation>
    </message>
    <message>
        <source> Month limit:</source>
        <translation> Monatslimit:</translation>
    </message>
    <message>
        <source>Month&apos;s data used:</source>
        <translation>Daten im Monat:</translation>
    </message>
    <message>
        <source>Month&apos;s data used</source>
        <translation>Im Monat verbrauchte Daten</translation>
    </message>
    <message>
        <source>The figure your provider shows for this month</source>
        <translation>Die Zahl Ihres Anbieters für diesen Monat</translation>
    </message>
    <message>
        <source>Month&apos;s data used unit</source>
        <translation>Einheit der Monatsdaten</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Set the month&apos;s data used</source>
        <translation>Monatsdaten setzen</translation>
    </message>
    <message>
        <source>Count the bytes of:</source>
        <translation>Bytes zählen von:</translation>
    </message>
    <message>
        <source>Interface whose data counts</source>
        <translation>Schnittstelle, deren Daten zählen</translation>
    </message>
    <message>
        <source>Same as the detection</source>
        <translation>Dieselbe wie die Erkennung</translation>
    </message>
    <message>
        <source>Set by ORVANE_COM%1</source>
        <translation>Gesetzt durch ORVANE_COM%1</translation>
    </message>
    <message>
        <source>%1 set in the environment: not changed here.</source>
        <translation>%1 in der Umgebung gesetzt: hier nicht änderbar.</translation>
    </message>
    <message>
        <source>The autostart entry %1 could not be changed.</source>
        <translation>Der Autostart-Eintrag %1 ließ sich nicht ändern.</translation>
    </message>
    <message>
        <source>The early warnings are not a list of shares.
%1.</source>
        <translation>Die Vorwarnungen sind keine Liste von Anteilen.
%1.</translation>
    </message>
    <message>
        <source>The options could not be saved in %1.</source>
        <translation>Die Einstellungen ließen sich nicht in %1 speichern.</translation>
    </message>
    <message>
        <source>Session data limit</source>
        <translation>Datenlimit der Sitzung</translation>
    </message>
    <message>
        <source>Session data limit unit</source>
        <translation>Einheit des Sitzungslimits</translation>
    </message>
    <message>
        <source>Day data limit</source>
        <translation>Datenlimit des Tages</translation>
    </message>
    <message>
        <source>Day data limit unit</source>
        <translation>Einheit des Tageslimits</translation>
    </message>
    <message>
        <source>Month data limit</source>
        <translation>Datenlimit des Monats</translation>
    </message>
    <message>
        <source>Month data limit unit</source>
        <translation>Einheit des Monatslimits</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Data and limits</source>
        <translation>Daten und Limits</translation>
    </message>
    <message>
        <source>Set as OK starts counting.</source>
        <translation>Wird übernommen, wenn OK die Zählung startet.</translation>
    </message>
    <message>
        <source>Choose the network interface to watch.</source>
        <translation>Wählen Sie die zu überwachende Netzwerkschnittstelle.</translation>
    </message>
    <message>
        <source>%1 is not a network interface name.</source>
        <translation>%1 ist kein Name einer Netzwerkschnittstelle.</translation>
    </message>
    <message>
        <source>This machine has no network interface %1.</source>
        <translation>Dieser Rechner hat keine Netzwerkschnittstelle %1.</translation>
    </message>
</context>
<context>
    <name>frmOrvane</name>
    <message>
        <source>Top</source>
        <translation>Vorn</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Stellen</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Nullen</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Grenzen</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Blackbox</translation>
    </message>
    <message>
        <source>About Orvane 2.0</source>
        <translation>Über Orvane 2.0</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Verlauf...</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Only one instance of Orvane<byte value="xd"/>
can be run at the same time.</source>
        <translation>Orvane kann nur einmal<byte value="xd"/>
gleichzeitig laufen.</translation>
    </message>
    <message>
        <source>If you quit, new connections will be no longer timed. Do you want to quit ?</source>
        <translation>Wenn Sie beenden, werden neue Verbindungen nicht mehr gezählt. Wirklich beenden?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>frmReset</name>
    <message>
        <source>Reset</source>
        <translation>Nullen</translation>
    </message>
    <message>
        <source> Reset what ? </source>
        <translation> Was auf Null? </translation>
    </message>
    <message>
        <source> Session&apos;s time</source>
        <translation> Sitzungszeit</translation>
    </message>
    <message>
        <source> Day&apos;s time</source>
        <translation> Tageszeit</translation>
    </message>
    <message>
        <source> Month&apos;s time</source>
        <translation> Monatszeit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>frmSetup</name>
    <message>
        <source>Setup</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> Black Box: </source>
        <translation> Blackbox: </translation>
    </message>
    <message>
        <source> Black box: ON</source>
        <translation> Blackbox: AN</translation>
    </message>
    <message>
        <source>Check the Black box</source>
        <translation>Blackbox ansehen</translation>
    </message>
    <message>
        <source> Erase after each month</source>
        <translation> Monatlich löschen</translation>
    </message>
    <message>
        <source>Erase the Black box</source>
        <translation>Blackbox löschen</translation>
    </message>
    <message>
        <source> When a connection is detected: </source>
        <translation> Bei erkannter Verbindung: </translation>
    </message>
    <message>
        <source> Start timers automatically</source>
        <translation> Automatisch zählen</translation>
    </message>
    <message>
        <source> Start timers on demand</source>
        <translation> Nach Rückfrage zählen</translation>
    </message>
    <message>
        <source> COM port: </source>
        <translation> COM-Port: </translation>
    </message>
    <message>
        <source>Text in tooltip when minimized: </source>
        <translation>Text im Tipp, wenn minimiert: </translation>
    </message>
    <message>
        <source>Are you sure you want to erase the Black box ?</source>
        <translation>Die Blackbox wirklich löschen?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source> Session&apos;s timer</source>
        <translation> Sitzungszähler</translation>
    </message>
    <message>
        <source> Day&apos;s timer</source>
        <translation> Tageszähler</translation>
    </message>
    <message>
        <source> Month&apos;s timer</source>
        <translation> Monatszähler</translation>
    </message>
    <message>
        <source> Nothing</source>
        <translation> Nichts</translation>
    </message>
</context>
<context>
    <name>frmTimeLimit</name>
    <message>
        <source>Time limit</source>
        <translation>Zeitlimit</translation>
    </message>
    <message>
        <source> Session:</source>
        <translation> Sitzung:</translation>
    </message>
    <message>
        <source> Day:</source>
        <translation> Tag:</translation>
    </message>
    <message>
        <source> Month:</source>
        <translation> Monat:</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmWarning</name>
    <message>
        <source>You have reached your maximum connect time for this session!</source>
        <translation>Sie haben Ihre Höchstzeit für diese Sitzung erreicht!</translation>
    </message>
    <message>
        <source>You have reached your maximum connect time for today!</source>
        <translation>Sie haben Ihre Höchstzeit für heute erreicht!</translation>
    </message>
    <message>
        <source>You have reached your maximum connect time for this month!</source>
        <translation>Sie haben Ihre Höchstzeit für diesen Monat erreicht!</translation>
    </message>
    <message>
        <source>You have reached your data limit for this session!</source>
        <translation>Sie haben Ihr Datenlimit für diese Sitzung erreicht!</translation>
    </message>
    <message>
        <source>You have reached your data limit for today!</source>
        <translation>Sie haben Ihr Datenlimit für heute erreicht!</translation>
    </message>
    <message>
        <source>You have reached your data limit for this month!</source>
        <translation>Sie haben Ihr Datenlimit für diesen Monat erreicht!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel the disconnect</source>
        <translation>Trennung abbrechen</translation>
    </message>
    <message>
        <source>Stay connected</source>
        <translation>Verbunden bleiben</translation>
    </message>
    <message>
        <source>The connection will be cut in %1 s. Cancel keeps it.</source>
        <translation>Die Verbindung wird in %1 s getrennt. Abbrechen hält sie.</translation>
    </message>
</context>
</TS>
