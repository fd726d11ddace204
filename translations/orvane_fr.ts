<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AtLimitChoice</name>
    <message>
        <source>No network interface carries the connection now: it cannot be disconnected.</source>
        <translation>Aucune interface ne porte la connexion : rien à déconnecter.</translation>
    </message>
    <message>
        <source>NetworkManager does not manage %1: Orvane cannot disconnect it.</source>
        <translation>NetworkManager ne gère pas %1 : Orvane ne peut pas la couper.</translation>
    </message>
    <message>
        <source>NetworkManager is not running: Orvane cannot disconnect.</source>
        <translation>NetworkManager n&apos;est pas lancé : Orvane ne peut pas couper.</translation>
    </message>
    <message>
        <source>NetworkManager does not answer: Orvane cannot disconnect.</source>
        <translation>NetworkManager ne répond pas : Orvane ne peut pas couper.</translation>
    </message>
    <message>
        <source> Limits: </source>
        <translation> Limites : </translation>
    </message>
    <message>
        <source>When a limit is reached:</source>
        <translation>À la limite :</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Avertir</translation>
    </message>
    <message>
        <source>Warn and disconnect</source>
        <translation>Avertir et déconnecter</translation>
    </message>
    <message>
        <source>Asking NetworkManager whether it can disconnect...</source>
        <translation>NetworkManager peut-il déconnecter ? Question posée...</translation>
    </message>
</context>
<context>
    <name>Bars</name>
    <message>
        <source>%1 over</source>
        <translation>%1 de trop</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>reste %1</translation>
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
        <translation>Un nouveau mois a commencé, voulez-vous voir la Boîte noire ?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: unknown option &apos;--%2&apos;
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1 : option inconnue « --%2 »
Essayez « %1 --help » pour en savoir plus.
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
        <translation>Usage : %1 [/C] [/DEBUG]
        %1 --report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by day|month]
               [--format text|csv|json]
        %1 --report --today|--month|--last-month [--by day|month]
               [--format text|csv|json]
        %1 --status [--json | --format text|json|waybar|i3bar] [--check]
        %1 --status --follow [--format text|json|waybar|i3bar] [--once]
        %1 --show
        %1 --help | --version

Compte le temps de connexion de cette machine à Internet par modem ou par
une ligne facturée au volume, en trois compteurs (session, jour, mois), depuis
une icône de la zone de notification.

  /C          tout moment compte comme connecté (ni port, ni nom d&apos;hôte)
  /DEBUG      montre le bouton S, qui ouvre le diagnostic de connexion
  -h, --help  affiche cette aide et quitte
  --version   affiche la version et quitte
  --report    affiche le temps et les connexions par jour ou par mois, de
              tous les mois gardés et des compteurs et limites actuels ;
              --today, --month (depuis le jour de facturation) et --last-month
              choisissent une période
  --status    affiche les compteurs de la copie en marche (ceux enregistrés
              si aucune ne tourne) ; utile pour une barre d&apos;état
  --format    avec --status : text, json, waybar ou i3bar (une ligne de JSON)
  --follow    avec --status : une ligne à chaque changement, jusqu&apos;à l&apos;arrêt ;
              une ligne « pas lancé » sans copie en marche (--once : puis quitte)
  --check     avec --status : sort avec 0 sous toutes les limites, 1 après un
              avertissement anticipé, 2 à une limite, 3 s&apos;il ne peut le dire
  --show      amène la fenêtre de la copie en marche au premier plan, ou lance
              Orvane si aucune ne tourne (le lancement par le menu)

Réglages, totaux et boîte noire des connexions sont dans $ORVANE_HOME
s&apos;il est défini, sinon dans ~/.local/share/Orvane.
Voir orvane(1) pour les fichiers et l&apos;environnement.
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
        <translation>J: </translation>
    </message>
    <message>
        <source>M: </source>
        <translation>M: </translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source> of </source>
        <translation> sur </translation>
    </message>
</context>
<context>
    <name>DataStrip</name>
    <message>
        <source>received %1, sent %2</source>
        <translation>reçu %1, envoyé %2</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Session:</source>
        <translation>Session :</translation>
    </message>
    <message>
        <source>Session data</source>
        <translation>Données de la session</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Jour :</translation>
    </message>
    <message>
        <source>Day data</source>
        <translation>Données du jour</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Mois :</translation>
    </message>
    <message>
        <source>Month data</source>
        <translation>Données du mois</translation>
    </message>
</context>
<context>
    <name>DataTick</name>
    <message>
        <source>Orvane counts the bytes of %1, but this computer has no network interface %1 now: they count 0.</source>
        <translation>Orvane compte les octets de %1, mais cet ordinateur n&apos;a pas d&apos;interface réseau %1 en ce moment : ils comptent 0.</translation>
    </message>
</context>
<context>
    <name>Detection</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Couldn&apos;t initialize Winsock 1.1.</source>
        <translation>Impossible d&apos;initialiser Winsock 1.1.</translation>
    </message>
    <message>
        <source>GetHostName() failure</source>
        <translation>Échec de GetHostName()</translation>
    </message>
</context>
<context>
    <name>DigitDisplay</name>
    <message>
        <source>Last session time: </source>
        <translation>Dernière session : </translation>
    </message>
    <message>
        <source>Session timer</source>
        <translation>Compteur de session</translation>
    </message>
    <message>
        <source>Last day time: </source>
        <translation>Dernier jour : </translation>
    </message>
    <message>
        <source>Day timer</source>
        <translation>Compteur du jour</translation>
    </message>
    <message>
        <source>Last month time: </source>
        <translation>Dernier mois : </translation>
    </message>
    <message>
        <source>Month timer</source>
        <translation>Compteur du mois</translation>
    </message>
    <message>
        <source>Session:</source>
        <translation>Session :</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Jour :</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Mois :</translation>
    </message>
</context>
<context>
    <name>DigitRows</name>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
</context>
<context>
    <name>DisconnectCountdown</name>
    <message>
        <source>Orvane: disconnecting in %1 s</source>
        <translation>Orvane : déconnexion dans %1 s</translation>
    </message>
    <message>
        <source>A limit is reached. Orvane will disconnect this connection in %1 s.</source>
        <translation>Une limite est atteinte. Orvane coupera cette connexion dans %1 s.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Orvane could not disconnect</source>
        <translation>Orvane n&apos;a pas pu déconnecter</translation>
    </message>
    <message>
        <source>No dial-up link (ppp) is up now. Orvane takes down only the link it times, so nothing was disconnected.</source>
        <translation>Aucune liaison par modem (ppp) n&apos;est active. Orvane ne coupe que la liaison qu&apos;il chronomètre : rien n&apos;a été déconnecté.</translation>
    </message>
    <message>
        <source>The interface Orvane times is not there now, so nothing was disconnected.</source>
        <translation>L&apos;interface chronométrée par Orvane n&apos;existe pas en ce moment : rien n&apos;a été déconnecté.</translation>
    </message>
</context>
<context>
    <name>DisconnectLink</name>
    <message>
        <source>the system bus does not answer</source>
        <translation>le bus système ne répond pas</translation>
    </message>
    <message>
        <source>NetworkManager refused: %1</source>
        <translation>NetworkManager a refusé : %1</translation>
    </message>
    <message>
        <source>NetworkManager did not answer in time</source>
        <translation>NetworkManager n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>no network interface carries the connection</source>
        <translation>aucune interface ne porte la connexion</translation>
    </message>
    <message>
        <source>NetworkManager is not running</source>
        <translation>NetworkManager n&apos;est pas lancé</translation>
    </message>
    <message>
        <source>NetworkManager has no device for %1 (%2)</source>
        <translation>NetworkManager n&apos;a pas de périphérique pour %1 (%2)</translation>
    </message>
    <message>
        <source>%1 has no active connection</source>
        <translation>%1 n&apos;a pas de connexion active</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The help file was not found:
</source>
        <translation>Le fichier d&apos;aide est introuvable :
</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>%1 %2, limit %3</source>
        <translation>%1 %2, limite %3</translation>
    </message>
    <message>
        <source>Orvane: %1% of the session limit</source>
        <translation>Orvane : %1 % de la limite de session</translation>
    </message>
    <message>
        <source>Orvane: %1% of the day limit</source>
        <translation>Orvane : %1 % de la limite du jour</translation>
    </message>
    <message>
        <source>Orvane: %1% of the month limit</source>
        <translation>Orvane : %1 % de la limite du mois</translation>
    </message>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1 %2 sur %3</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for this session.</source>
        <translation>Vous avez utilisé %1 % de votre limite de données pour cette session.</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for today.</source>
        <translation>Vous avez utilisé %1 % de votre limite de données pour aujourd&apos;hui.</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for this month.</source>
        <translation>Vous avez utilisé %1 % de votre limite de données pour ce mois.</translation>
    </message>
    <message>
        <source>At this pace the month&apos;s data ends at %1, past its limit of %2.</source>
        <translation>À ce rythme, les données du mois finiront à %1, au-delà de la limite de %2.</translation>
    </message>
    <message>
        <source>At this pace the month ends at %1, past its limit of %2.</source>
        <translation>À ce rythme, le mois finira à %1, au-delà de sa limite de %2.</translation>
    </message>
    <message>
        <source>Orvane: this month&apos;s pace would pass its limit</source>
        <translation>Orvane : à ce rythme, le mois dépassera sa limite</translation>
    </message>
    <message>
        <source>Orvane counts nothing yet</source>
        <translation>Orvane ne compte encore rien</translation>
    </message>
    <message>
        <source>Choose what to watch in Options: in the icon&apos;s menu, or in the File menu of the main window.</source>
        <translation>Choisissez ce qu&apos;Orvane surveille dans Options : dans le menu de l&apos;icône, ou dans le menu Fichier de la fenêtre principale.</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>Orvane cannot write the file
%1

%2.

Counting goes on, and Orvane tries again at the next save.</source>
        <translation>Orvane ne peut pas écrire le fichier
%1

%2.

Le comptage continue ; Orvane réessaiera à la prochaine sauvegarde.</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source> (and the part written could not be taken back)</source>
        <translation> (et la partie écrite n&apos;a pas pu être annulée)</translation>
    </message>
    <message>
        <source>It is larger than %1 bytes</source>
        <translation>Il dépasse %1 octets</translation>
    </message>
    <message>
        <source>It is not a data file of this program; counting starts again at zero</source>
        <translation>Ce n&apos;est pas un fichier de données de ce programme ; le comptage repart de zéro</translation>
    </message>
    <message>
        <source>Its folder could not be made</source>
        <translation>Son dossier n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>a file has the name of this folder</source>
        <translation>un fichier porte le nom de ce dossier</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>est un dossier</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>: permission denied</source>
        <translation> : permission refusée</translation>
    </message>
    <message>
        <source>: not a folder</source>
        <translation> : pas un dossier</translation>
    </message>
    <message>
        <source>: It is not a data file of this program</source>
        <translation> : ce n&apos;est pas un fichier de données de ce programme</translation>
    </message>
    <message>
        <source>It is not a plan file of this program; its early warnings may come again</source>
        <translation>Ce n&apos;est pas un fichier de plan de ce programme ; ses avertissements anticipés peuvent revenir</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is far too big for settings</source>
        <translation>il est bien trop gros pour des réglages</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Connexions</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>(no connection found)
</source>
        <translation>(aucune connexion trouvée)
</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>
No counters found (ORV.DAT).
</source>
        <translation>
Aucun compteur trouvé (ORV.DAT).
</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>Compteur</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Limite</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>--today, --month and --last-month exclude each other</source>
        <translation>--today, --month et --last-month s&apos;excluent</translation>
    </message>
    <message>
        <source> wants a value</source>
        <translation> attend une valeur</translation>
    </message>
    <message>
        <source>--today, --month and --last-month exclude --from and --to</source>
        <translation>--today, --month et --last-month excluent --from et --to</translation>
    </message>
    <message>
        <source>--from comes after --to</source>
        <translation>--from vient après --to</translation>
    </message>
    <message>
        <source>orvane: cannot read %1
</source>
        <translation>orvane : impossible de lire %1
</translation>
    </message>
    <message>
        <source>orvane: skipped %1 damaged line
</source>
        <translation>orvane : %1 ligne abîmée ignorée
</translation>
    </message>
    <message>
        <source>orvane: skipped %1 damaged lines
</source>
        <translation>orvane : %1 lignes abîmées ignorées
</translation>
    </message>
    <message>
        <source>The data total takes in the provider&apos;s figure for %1 (Month&apos;s data used in Options).
</source>
        <translation>Le total des données comprend le chiffre du fournisseur pour %1 (Données du mois, dans Options).
</translation>
    </message>
    <message>
        <source>orvane: the running copy of Orvane did not answer: what it has not saved is left out
</source>
        <translation>orvane : la copie d&apos;Orvane en cours n&apos;a pas répondu : ce qu&apos;elle n&apos;a pas encore enregistré manque
</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>no limit</source>
        <translation>pas de limite</translation>
    </message>
    <message>
        <source>limit </source>
        <translation>limite </translation>
    </message>
    <message>
        <source>%1 data %2 received, %3 sent (%4)</source>
        <translation>%1 données %2 reçues, %3 envoyées (%4)</translation>
    </message>
    <message>
        <source>Tip shows the session counter</source>
        <translation>L&apos;infobulle montre le compteur de session</translation>
    </message>
    <message>
        <source>Tip shows the day counter</source>
        <translation>L&apos;infobulle montre le compteur du jour</translation>
    </message>
    <message>
        <source>Tip shows the month counter</source>
        <translation>L&apos;infobulle montre le compteur du mois</translation>
    </message>
    <message>
        <source>Tip shows the program&apos;s name</source>
        <translation>L&apos;infobulle montre le nom du programme</translation>
    </message>
    <message>
        <source>session</source>
        <translation>session</translation>
    </message>
    <message>
        <source>day</source>
        <translation>jour</translation>
    </message>
    <message>
        <source>month</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>%1 a day left for %2 day; %3 at this pace</source>
        <translation>%1 par jour restant pendant %2 jour ; %3 à ce rythme</translation>
    </message>
    <message>
        <source>%1 a day left for %2 days; %3 at this pace</source>
        <translation>%1 par jour restant pendant %2 jours ; %3 à ce rythme</translation>
    </message>
    <message>
        <source>MM-dd-yyyy HH:mm:ss</source>
        <translation>dd/MM/yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>Orvane is not running and has no saved totals.</source>
        <translation>Orvane ne tourne pas et n&apos;a aucun total enregistré.</translation>
    </message>
    <message>
        <source>Orvane is not running; saved totals:</source>
        <translation>Orvane ne tourne pas ; totaux enregistrés :</translation>
    </message>
    <message>
        <source>Last session</source>
        <translation>Dernière session</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Left: </source>
        <translation>Reste : </translation>
    </message>
    <message>
        <source>Month&apos;s pace: </source>
        <translation>Rythme du mois : </translation>
    </message>
    <message>
        <source>Data left: </source>
        <translation>Données restantes : </translation>
    </message>
    <message>
        <source>Month&apos;s data pace: </source>
        <translation>Rythme des données du mois : </translation>
    </message>
    <message>
        <source>Timing since %1</source>
        <translation>Chronométrage depuis le %1</translation>
    </message>
    <message>
        <source>Not timing</source>
        <translation>Pas de chronométrage</translation>
    </message>
</context>
<context>
    <name>Tick</name>
    <message>
        <source>Connection detected. Do you want to time this connection ?</source>
        <translation>Connexion détectée. Voulez-vous chronométrer cette connexion ?</translation>
    </message>
</context>
<context>
    <name>TimeBars</name>
    <message>
        <source>Session hours</source>
        <translation>Heures de la session</translation>
    </message>
    <message>
        <source>Session minutes</source>
        <translation>Minutes de la session</translation>
    </message>
    <message>
        <source>Session seconds</source>
        <translation>Secondes de la session</translation>
    </message>
    <message>
        <source>Day hours</source>
        <translation>Heures du jour</translation>
    </message>
    <message>
        <source>Day minutes</source>
        <translation>Minutes du jour</translation>
    </message>
    <message>
        <source>Day seconds</source>
        <translation>Secondes du jour</translation>
    </message>
    <message>
        <source>Month hours</source>
        <translation>Heures du mois</translation>
    </message>
    <message>
        <source>Month minutes</source>
        <translation>Minutes du mois</translation>
    </message>
    <message>
        <source>Month seconds</source>
        <translation>Secondes du mois</translation>
    </message>
</context>
<context>
    <name>UsageChart</name>
    <message>
        <source>1 connection</source>
        <translation>1 connexion</translation>
    </message>
    <message>
        <source>%1 connections</source>
        <translation>%1 connexions</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>ddd MM-dd-yyyy</source>
        <translation>ddd dd/MM/yyyy</translation>
    </message>
    <message>
        <source>%1: %2 (%3 received, %4 sent)</source>
        <translation>%1 : %2 (%3 reçus, %4 envoyés)</translation>
    </message>
    <message>
        <source>Reading the black box...</source>
        <translation>Lecture de la boîte noire...</translation>
    </message>
    <message>
        <source>No data counted in these months</source>
        <translation>Aucune donnée comptée ces mois-ci</translation>
    </message>
    <message>
        <source>No data counted in these days</source>
        <translation>Aucune donnée comptée ces jours-ci</translation>
    </message>
    <message>
        <source>No connections in these months</source>
        <translation>Aucune connexion ces mois-ci</translation>
    </message>
    <message>
        <source>No connections in these days</source>
        <translation>Aucune connexion ces jours-ci</translation>
    </message>
    <message>
        <source>MMM</source>
        <translation>MMM</translation>
    </message>
    <message>
        <source>MM-dd</source>
        <translation>dd/MM</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>limite</translation>
    </message>
    <message>
        <source>%1 (%2 to %3)</source>
        <translation>%1 (du %2 au %3)</translation>
    </message>
</context>
<context>
    <name>Waiting</name>
    <message>
        <source>Orvane is to watch a network interface, but none is chosen, so no connection can be counted.</source>
        <translation>Orvane doit surveiller une interface réseau, mais aucune n&apos;est choisie : aucune connexion ne peut être comptée.</translation>
    </message>
    <message>
        <source>Orvane watches the serial port %1 (%2), but this computer has no modem there, so no connection can be counted.</source>
        <translation>Orvane surveille le port série %1 (%2), mais cet ordinateur n&apos;y a pas de modem : aucune connexion ne peut être comptée.</translation>
    </message>
</context>
<context>
    <name>frmAboutBox</name>
    <message>
        <source>Windows has been running for </source>
        <translation>Windows tourne depuis </translation>
    </message>
    <message>
        <source>About Orvane</source>
        <translation>À propos d&apos;Orvane</translation>
    </message>
</context>
<context>
    <name>frmAjustement</name>
    <message>
        <source>Timers adjustment</source>
        <translation>Réglage des compteurs</translation>
    </message>
    <message>
        <source> Session:</source>
        <translation> Session:</translation>
    </message>
    <message>
        <source> Day:</source>
        <translation> Jour :</translation>
    </message>
    <message>
        <source> Month:</source>
        <translation> Mois :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmBlackBox</name>
    <message>
        <source>** The Black box is too big to be shown entirely **</source>
        <translation>** La Boîte noire est trop grande pour être montrée en entier **</translation>
    </message>
    <message>
        <source>** The old Black box is too big to be shown entirely **</source>
        <translation>** L&apos;ancienne Boîte noire est trop grande pour être montrée en entier **</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the Black box</source>
        <translation>Impossible d&apos;ouvrir la Boîte noire</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the old Black box</source>
        <translation>Impossible d&apos;ouvrir l&apos;ancienne Boîte noire</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Boîte noire</translation>
    </message>
    <message>
        <source>Total time of connections:</source>
        <translation>Durée totale des connexions :</translation>
    </message>
    <message>
        <source>Note: An * means that Orvane has been stopped during</source>
        <translation>Note : une * signifie qu&apos;Orvane a été arrêté pendant</translation>
    </message>
    <message>
        <source>this connection. The connection time is probably higher.</source>
        <translation>cette connexion. Sa durée réelle est sans doute plus longue.</translation>
    </message>
    <message>
        <source>  Date         Start       End      Lenght</source>
        <translation>  Date         Début       Fin      Durée</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Ancienne</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuelle</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the old Black box ?</source>
        <translation>Voulez-vous vraiment effacer l&apos;ancienne Boîte noire ?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the Black box ?</source>
        <translation>Voulez-vous vraiment effacer la Boîte noire ?</translation>
    </message>
    <message>
        <source>The specified Black box cannot be erased</source>
        <translation>Cette Boîte noire ne peut pas être effacée</translation>
    </message>
</context>
<context>
    <name>frmDebug</name>
    <message>
        <source>TCP/IP Info: </source>
        <translation>Infos TCP/IP : </translation>
    </message>
    <message>
        <source>TCP/IP Status: </source>
        <translation>État TCP/IP : </translation>
    </message>
    <message>
        <source>COM Port: </source>
        <translation>Port COM : </translation>
    </message>
    <message>
        <source> Debug Info</source>
        <translation> Diagnostic</translation>
    </message>
</context>
<context>
    <name>frmFirstConnection</name>
    <message>
        <source>This computer is online through a metered connection.</source>
        <translation>Cet ordinateur est en ligne par une connexion limitée.</translation>
    </message>
    <message>
        <source>This computer is online through a metered connection (%1).</source>
        <translation>Cet ordinateur est en ligne par une connexion limitée (%1).</translation>
    </message>
    <message>
        <source>Count the time this connection is up? Orvane will then count it instead of the modem&apos;s serial port.</source>
        <translation>Compter le temps de cette connexion ? Orvane la comptera alors à la place du port série du modem.</translation>
    </message>
    <message>
        <source>This computer is online through the network interface %1, not through a modem.</source>
        <translation>Cet ordinateur est en ligne par l&apos;interface réseau %1, et non par un modem.</translation>
    </message>
    <message>
        <source>Count the time %1 is up? Orvane will then count it instead of the modem&apos;s serial port.</source>
        <translation>Compter le temps où %1 est connectée ? Orvane la comptera alors à la place du port série du modem.</translation>
    </message>
    <message>
        <source>Count its data too (bytes received and sent)</source>
        <translation>Compter aussi ses données (octets reçus et envoyés)</translation>
    </message>
    <message>
        <source>Count this connection</source>
        <translation>Compter cette connexion</translation>
    </message>
    <message>
        <source>Keep the modem (%1)</source>
        <translation>Garder le modem (%1)</translation>
    </message>
</context>
<context>
    <name>frmHistory</name>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Connected time</source>
        <translation>Temps connecté</translation>
    </message>
    <message>
        <source>%1 per day, last %2 days</source>
        <translation>%1 par jour, %2 derniers jours</translation>
    </message>
    <message>
        <source>%1 per month, last %2 months</source>
        <translation>%1 par mois, %2 derniers mois</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Exporter CSV...</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>&amp;Voir :</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>This month: %1 left, %2 a day for %3 day, %4 at this pace</source>
        <translation>Ce mois : reste %1, %2 par jour pendant %3 jour, %4 à ce rythme</translation>
    </message>
    <message>
        <source>This month: %1 left, %2 a day for %3 days, %4 at this pace</source>
        <translation>Ce mois : reste %1, %2 par jour pendant %3 jours, %4 à ce rythme</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1.</source>
        <translation>Impossible de lire %1.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1 and %2 more.</source>
        <translation>Impossible de lire %1 et %2 autres.</translation>
    </message>
    <message>
        <source>No connection in the black box for the last %1 months.</source>
        <translation>Aucune connexion dans la boîte noire depuis %1 mois.</translation>
    </message>
    <message>
        <source>The black box is off (Setup): connections are not kept.</source>
        <translation>La boîte noire est coupée (Réglages) : rien n&apos;est gardé.</translation>
    </message>
    <message>
        <source>1 damaged line skipped.</source>
        <translation>1 ligne abîmée ignorée.</translation>
    </message>
    <message>
        <source>%1 damaged lines skipped.</source>
        <translation>%1 lignes abîmées ignorées.</translation>
    </message>
    <message>
        <source>%1 is written without what couldn&apos;t be read:
%2</source>
        <translation>%1 est écrit sans ce qui n&apos;a pas pu être lu :
%2</translation>
    </message>
    <message>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Up to %1 shares from %2 to %3, such as 50, 80, 90</source>
        <translation>Jusqu&apos;à %1 parts de %2 à %3, par exemple 50, 80, 90</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source> Month: </source>
        <translation> Mois : </translation>
    </message>
    <message>
        <source>The month counter starts again on day</source>
        <translation>Le compteur du mois repart le jour</translation>
    </message>
    <message>
        <source>of each month</source>
        <translation>de chaque mois</translation>
    </message>
    <message>
        <source> Login: </source>
        <translation> Connexion à la session : </translation>
    </message>
    <message>
        <source> Start Orvane when I log in</source>
        <translation> Lancer Orvane à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source> Desktop notifications: </source>
        <translation> Notifications du bureau : </translation>
    </message>
    <message>
        <source> Show desktop notifications</source>
        <translation> Afficher les notifications</translation>
    </message>
    <message>
        <source> Early warning at</source>
        <translation> Prévenir à</translation>
    </message>
    <message>
        <source>Early warning shares</source>
        <translation>Parts de l&apos;avertissement anticipé</translation>
    </message>
    <message>
        <source>% of each limit</source>
        <translation>% de chaque limite</translation>
    </message>
    <message>
        <source> Warn when this month&apos;s pace would pass its limit</source>
        <translation> Prévenir si le rythme du mois dépasse sa limite</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source> Connected while: </source>
        <translation> Connecté tant que : </translation>
    </message>
    <message>
        <source> the modem&apos;s serial port (chosen in Setup) is in use</source>
        <translation> le port série du modem (voir Réglages) est occupé</translation>
    </message>
    <message>
        <source> this network interface is up:</source>
        <translation> cette interface réseau est active :</translation>
    </message>
    <message>
        <source> the system says the connection is metered or mobile</source>
        <translation> le système dit la connexion limitée ou mobile</translation>
    </message>
    <message>
        <source>No network information service answers on this system.</source>
        <translation>Aucun service d&apos;information réseau ne répond ici.</translation>
    </message>
    <message>
        <source> Data: </source>
        <translation> Données : </translation>
    </message>
    <message>
        <source> Count data</source>
        <translation> Compter les données</translation>
    </message>
    <message>
        <source> Session limit:</source>
        <translation> Limite session :</translation>
    </message>
    <message>
        <source> Day limit:</source>
        <translation> Limite jour :</translation>
    </message>
    <message>
        <source> Month limit:</source>
        <translation> Limite mois :</translation>
    </message>
    <message>
        <source>Month&apos;s data used:</source>
        <translation>Données du mois :</translation>
    </message>
    <message>
        <source>Month&apos;s data used</source>
        <translation>Données utilisées ce mois</translation>
    </message>
    <message>
        <source>The figure your provider shows for this month</source>
        <translation>Le chiffre de votre fournisseur pour ce mois</translation>
    </message>
    <message>
        <source>Month&apos;s data used unit</source>
        <translation>Unité des données du mois</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Fixer</translation>
    </message>
    <message>
        <source>Set the month&apos;s data used</source>
        <translation>Fixer les données du mois</translation>
    </message>
    <message>
        <source>Count the bytes of:</source>
        <translation>Compter les octets de :</translation>
    </message>
    <message>
        <source>Interface whose data counts</source>
        <translation>Interface dont les données comptent</translation>
    </message>
    <message>
        <source>Same as the detection</source>
        <translation>La même que la détection</translation>
    </message>
    <message>
        <source>Set by ORVANE_COM%1</source>
        <translation>Fixé par ORVANE_COM%1</translation>
    </message>
    <message>
        <source>%1 set in the environment: not changed here.</source>
        <translation>%1 fixé par l&apos;environnement : non modifiable ici.</translation>
    </message>
    <message>
        <source>The autostart entry %1 could not be changed.</source>
        <translation>L&apos;entrée de démarrage %1 n&apos;a pas pu être changée.</translation>
    </message>
    <message>
        <source>The early warnings are not a list of shares.
%1.</source>
        <translation>Les avertissements anticipés ne sont pas une liste de parts.
%1.</translation>
    </message>
    <message>
        <source>The options could not be saved in %1.</source>
        <translation>Les options n&apos;ont pas pu être enregistrées dans %1.</translation>
    </message>
    <message>
        <source>Session data limit</source>
        <translation>Limite de données de la session</translation>
    </message>
    <message>
        <source>Session data limit unit</source>
        <translation>Unité de la limite de session</translation>
    </message>
    <message>
        <source>Day data limit</source>
        <translation>Limite de données du jour</translation>
    </message>
    <message>
        <source>Day data limit unit</source>
        <translation>Unité de la limite du jour</translation>
    </message>
    <message>
        <source>Month data limit</source>
        <translation>Limite de données du mois</translation>
    </message>
    <message>
        <source>Month data limit unit</source>
        <translation>Unité de la limite du mois</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>Rubriques</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Data and limits</source>
        <translation>Données et limites</translation>
    </message>
    <message>
        <source>Set as OK starts counting.</source>
        <translation>Pris en compte quand OK lance le comptage.</translation>
    </message>
    <message>
        <source>Choose the network interface to watch.</source>
        <translation>Choisissez l&apos;interface réseau à surveiller.</translation>
    </message>
    <message>
        <source>%1 is not a network interface name.</source>
        <translation>%1 n&apos;est pas un nom d&apos;interface réseau.</translation>
    </message>
    <message>
        <source>This machine has no network interface %1.</source>
        <translation>Cette machine n&apos;a pas d&apos;interface réseau %1.</translation>
    </message>
</context>
<context>
    <name>frmOrvane</name>
    <message>
        <source>Top</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>RAZ</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Limites</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Boîte noire</translation>
    </message>
    <message>
        <source>About Orvane 2.0</source>
        <translation>À propos d&apos;Orvane 2.0</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Only one instance of Orvane<byte value="xd"/>
can be run at the same time.</source>
        <translation>Une seule copie d&apos;Orvane<byte value="xd"/>
peut tourner à la fois.</translation>
    </message>
    <message>
        <source>If you quit, new connections will be no longer timed. Do you want to quit ?</source>
        <translation>Si vous quittez, les nouvelles connexions ne seront plus chronométrées. Voulez-vous quitter ?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos d&apos;%1</translation>
    </message>
</context>
<context>
    <name>frmReset</name>
    <message>
        <source>Reset</source>
        <translation>RAZ</translation>
    </message>
    <message>
        <source> Reset what ? </source>
        <translation> Remettre à zéro : </translation>
    </message>
    <message>
        <source> Session&apos;s time</source>
        <translation> Temps de session</translation>
    </message>
    <message>
        <source> Day&apos;s time</source>
        <translation> Temps du jour</translation>
    </message>
    <message>
        <source> Month&apos;s time</source>
        <translation> Temps du mois</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmSetup</name>
    <message>
        <source>Setup</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source> Black Box: </source>
        <translation> Boîte noire : </translation>
    </message>
    <message>
        <source> Black box: ON</source>
        <translation> Active</translation>
    </message>
    <message>
        <source>Check the Black box</source>
        <translation>Voir la Boîte noire</translation>
    </message>
    <message>
        <source> Erase after each month</source>
        <translation> Effacer chaque mois</translation>
    </message>
    <message>
        <source>Erase the Black box</source>
        <translation>Effacer la Boîte noire</translation>
    </message>
    <message>
        <source> When a connection is detected: </source>
        <translation> Quand une connexion est détectée : </translation>
    </message>
    <message>
        <source> Start timers automatically</source>
        <translation> Compter automatiquement</translation>
    </message>
    <message>
        <source> Start timers on demand</source>
        <translation> Compter sur demande</translation>
    </message>
    <message>
        <source> COM port: </source>
        <translation> Port COM : </translation>
    </message>
    <message>
        <source>Text in tooltip when minimized: </source>
        <translation>Texte de l&apos;infobulle dans la barre : </translation>
    </message>
    <message>
        <source>Are you sure you want to erase the Black box ?</source>
        <translation>Voulez-vous vraiment effacer la Boîte noire ?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source> Session&apos;s timer</source>
        <translation> Compteur de session</translation>
    </message>
    <message>
        <source> Day&apos;s timer</source>
        <translation> Compteur du jour</translation>
    </message>
    <message>
        <source> Month&apos;s timer</source>
        <translation> Compteur du mois</translation>
    </message>
    <message>
        <source> Nothing</source>
        <translation> Rien</translation>
    </message>
</context>
<context>
    <name>frmTimeLimit</name>
    <message>
        <source>Time limit</source>
        <translation>Limite de temps</translation>
    </message>
    <message>
        <source> Session:</source>
        <translation> Session:</translation>
    </message>
    <message>
        <source> Day:</source>
        <translation> Jour :</translation>
    </message>
    <message>
        <source> Month:</source>
        <translation> Mois :</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmWarning</name>
    <message>
        <source>You have reached your maximum connect time for this session!</source>
        <translation>Vous avez atteint votre temps maximum pour cette session !</translation>
    </message>
    <message>
        <source>You have reached your maximum connect time for today!</source>
        <translation>Vous avez atteint votre temps maximum pour aujourd&apos;hui !</translation>
    </message>
    <message>
        <source>You have reached your maximum connect time for this month!</source>
        <translation>Vous avez atteint votre temps maximum pour ce mois !</translation>
    </message>
    <message>
        <source>You have reached your data limit for this session!</source>
        <translation>Vous avez atteint votre limite de données pour cette session !</translation>
    </message>
    <message>
        <source>You have reached your data limit for today!</source>
        <translation>Vous avez atteint votre limite de données pour aujourd&apos;hui !</translation>
    </message>
    <message>
        <source>You have reached your data limit for this month!</source>
        <translation>Vous avez atteint votre limite de données pour ce mois !</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancel the disconnect</source>
        <translation>Annuler la déconnexion</translation>
    </message>
    <message>
        <source>Stay connected</source>
        <translation>Rester connecté</translation>
    </message>
    <message>
        <source>The connection will be cut in %1 s. Cancel keeps it.</source>
        <translation>La connexion sera coupée dans %1 s. Annuler la garde.</translation>
    </message>
</context>
</TS>
