<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AtLimitChoice</name>
    <message>
        <source>No network interface carries the connection now: it cannot be disconnected.</source>
        <translation>Ninguna interfaz lleva la conexión: no se puede cortar.</translation>
    </message>
    <message>
        <source>NetworkManager does not manage %1: Orvane cannot disconnect it.</source>
        <translation>NetworkManager no gestiona %1: Orvane no puede cortarla.</translation>
    </message>
    <message>
        <source>NetworkManager is not running: Orvane cannot disconnect.</source>
        <translation>NetworkManager no está activo: Orvane no puede cortar.</translation>
    </message>
    <message>
        <source>NetworkManager does not answer: Orvane cannot disconnect.</source>
        <translation>NetworkManager no responde: Orvane no puede cortar.</translation>
    </message>
    <message>
        <source> Limits: </source>
        <translation> Límites: </translation>
    </message>
    <message>
        <source>When a limit is reached:</source>
        <translation>Al llegar al límite:</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>Avisar</translation>
    </message>
    <message>
        <source>Warn and disconnect</source>
        <translation>Avisar y desconectar</translation>
    </message>
    <message>
        <source>Asking NetworkManager whether it can disconnect...</source>
        <translation>Preguntando a NetworkManager si puede cortar...</translation>
    </message>
</context>
<context>
    <name>Bars</name>
    <message>
        <source>%1 over</source>
        <translation>%1 de más</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>quedan %1</translation>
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
        <translation>Ha empezado un mes nuevo. ¿Quiere ver la Caja negra?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: unknown option &apos;--%2&apos;
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: opción desconocida «--%2»
Pruebe «%1 --help» para más información.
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
        <translation>Uso: %1 [/C] [/DEBUG]
     %1 --report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by day|month]
            [--format text|csv|json]
     %1 --report --today|--month|--last-month [--by day|month]
            [--format text|csv|json]
     %1 --status [--json | --format text|json|waybar|i3bar] [--check]
     %1 --status --follow [--format text|json|waybar|i3bar] [--once]
     %1 --show
     %1 --help | --version

Cuenta el tiempo que esta máquina está conectada a Internet por módem o por
una línea medida, en tres contadores (sesión, día, mes), desde un icono del
área de notificación.

  /C          todo momento cuenta como conectado (sin puerto ni nombre de host)
  /DEBUG      muestra el botón S, que abre el diagnóstico de la conexión
  -h, --help  muestra esta ayuda y sale
  --version   muestra la versión y sale
  --report    muestra tiempo y conexiones por día o por mes, de todos los
              meses guardados y de los contadores y límites actuales; --today,
              --month (desde el día de facturación) y --last-month eligen un
              periodo
  --status    muestra los contadores de la copia en marcha (los guardados si
              no hay ninguna); útil para una barra de estado
  --format    con --status: text, json, waybar o i3bar (una línea de JSON)
  --follow    con --status: una línea en cada cambio, hasta que se detenga;
              una línea de «no en marcha» sin copia activa (--once: y sale)
  --check     con --status: sale con 0 bajo todos los límites, 1 tras un aviso
              previo, 2 al llegar a un límite, 3 si no puede saberlo
  --show      trae al frente la ventana de la copia en marcha, o inicia
              Orvane si no hay ninguna (el inicio desde el menú)

Opciones, totales y la caja negra de conexiones están en $ORVANE_HOME si
existe, si no en ~/.local/share/Orvane.
Archivos y entorno: vea orvane(1).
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
        <translation>D: </translation>
    </message>
    <message>
        <source>M: </source>
        <translation>M: </translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sesión</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source> of </source>
        <translation> de </translation>
    </message>
</context>
<context>
    <name>DataStrip</name>
    <message>
        <source>received %1, sent %2</source>
        <translation>recibido %1, enviado %2</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Session:</source>
        <translation>Sesión:</translation>
    </message>
    <message>
        <source>Session data</source>
        <translation>Datos de la sesión</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Día:</translation>
    </message>
    <message>
        <source>Day data</source>
        <translation>Datos del día</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Mes:</translation>
    </message>
    <message>
        <source>Month data</source>
        <translation>Datos del mes</translation>
    </message>
</context>
<context>
    <name>DataTick</name>
    <message>
        <source>Orvane counts the bytes of %1, but this computer has no network interface %1 now: they count 0.</source>
        <translation>Orvane cuenta los bytes de %1, pero este equipo no tiene ahora ninguna interfaz de red %1: cuentan 0.</translation>
    </message>
</context>
<context>
    <name>Detection</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Couldn&apos;t initialize Winsock 1.1.</source>
        <translation>No se pudo iniciar Winsock 1.1.</translation>
    </message>
    <message>
        <source>GetHostName() failure</source>
        <translation>Fallo de GetHostName()</translation>
    </message>
</context>
<context>
    <name>DigitDisplay</name>
    <message>
        <source>Last session time: </source>
        <translation>Última sesión: </translation>
    </message>
    <message>
        <source>Session timer</source>
        <translation>Contador de sesión</translation>
    </message>
    <message>
        <source>Last day time: </source>
        <translation>Último día: </translation>
    </message>
    <message>
        <source>Day timer</source>
        <translation>Contador del día</translation>
    </message>
    <message>
        <source>Last month time: </source>
        <translation>Último mes: </translation>
    </message>
    <message>
        <source>Month timer</source>
        <translation>Contador del mes</translation>
    </message>
    <message>
        <source>Session:</source>
        <translation>Sesión:</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Día:</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Mes:</translation>
    </message>
</context>
<context>
    <name>DigitRows</name>
    <message>
        <source>Session</source>
        <translation>Sesión</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
</context>
<context>
    <name>DisconnectCountdown</name>
    <message>
        <source>Orvane: disconnecting in %1 s</source>
        <translation>Orvane: desconexión en %1 s</translation>
    </message>
    <message>
        <source>A limit is reached. Orvane will disconnect this connection in %1 s.</source>
        <translation>Se ha llegado a un límite. Orvane cortará esta conexión en %1 s.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Orvane could not disconnect</source>
        <translation>Orvane no pudo desconectar</translation>
    </message>
    <message>
        <source>No dial-up link (ppp) is up now. Orvane takes down only the link it times, so nothing was disconnected.</source>
        <translation>No hay ningún enlace de acceso telefónico (ppp) activo. Orvane solo corta el enlace que cronometra, así que no se desconectó nada.</translation>
    </message>
    <message>
        <source>The interface Orvane times is not there now, so nothing was disconnected.</source>
        <translation>La interfaz que Orvane cronometra no está presente ahora, así que no se desconectó nada.</translation>
    </message>
</context>
<context>
    <name>DisconnectLink</name>
    <message>
        <source>the system bus does not answer</source>
        <translation>el bus del sistema no responde</translation>
    </message>
    <message>
        <source>NetworkManager refused: %1</source>
        <translation>NetworkManager se negó: %1</translation>
    </message>
    <message>
        <source>NetworkManager did not answer in time</source>
        <translation>NetworkManager no respondió a tiempo</translation>
    </message>
    <message>
        <source>no network interface carries the connection</source>
        <translation>ninguna interfaz lleva la conexión</translation>
    </message>
    <message>
        <source>NetworkManager is not running</source>
        <translation>NetworkManager no está activo</translation>
    </message>
    <message>
        <source>NetworkManager has no device for %1 (%2)</source>
        <translation>NetworkManager no tiene dispositivo para %1 (%2)</translation>
    </message>
    <message>
        <source>%1 has no active connection</source>
        <translation>%1 no tiene conexión activa</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The help file was not found:
</source>
        <translation>No se encontró el archivo de ayuda:
</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>%1 %2, limit %3</source>
        <translation>%1 %2, límite %3</translation>
    </message>
    <message>
        <source>Orvane: %1% of the session limit</source>
        <translation>Orvane: %1 % del límite de sesión</translation>
    </message>
    <message>
        <source>Orvane: %1% of the day limit</source>
        <translation>Orvane: %1 % del límite del día</translation>
    </message>
    <message>
        <source>Orvane: %1% of the month limit</source>
        <translation>Orvane: %1 % del límite del mes</translation>
    </message>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1 %2 de %3</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for this session.</source>
        <translation>Ha usado el %1 % de su límite de datos de esta sesión.</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for today.</source>
        <translation>Ha usado el %1 % de su límite de datos de hoy.</translation>
    </message>
    <message>
        <source>You have used %1% of your data limit for this month.</source>
        <translation>Ha usado el %1 % de su límite de datos de este mes.</translation>
    </message>
    <message>
        <source>At this pace the month&apos;s data ends at %1, past its limit of %2.</source>
        <translation>A este ritmo los datos del mes acabarán en %1, por encima del límite de %2.</translation>
    </message>
    <message>
        <source>At this pace the month ends at %1, past its limit of %2.</source>
        <translation>A este ritmo el mes acabará en %1, por encima de su límite de %2.</translation>
    </message>
    <message>
        <source>Orvane: this month&apos;s pace would pass its limit</source>
        <translation>Orvane: a este ritmo el mes pasará su límite</translation>
    </message>
    <message>
        <source>Orvane counts nothing yet</source>
        <translation>Orvane aún no cuenta nada</translation>
    </message>
    <message>
        <source>Choose what to watch in Options: in the icon&apos;s menu, or in the File menu of the main window.</source>
        <translation>Elija qué vigilar en Opciones: en el menú del icono, o en el menú Archivo de la ventana principal.</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>Orvane cannot write the file
%1

%2.

Counting goes on, and Orvane tries again at the next save.</source>
        <translation>Orvane no puede escribir el archivo
%1

%2.

El recuento sigue; Orvane lo volverá a intentar al guardar de nuevo.</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <source> (and the part written could not be taken back)</source>
        <translation> (y la parte escrita no se pudo deshacer)</translation>
    </message>
    <message>
        <source>It is larger than %1 bytes</source>
        <translation>Ocupa más de %1 bytes</translation>
    </message>
    <message>
        <source>It is not a data file of this program; counting starts again at zero</source>
        <translation>No es un archivo de datos de este programa; el recuento vuelve a cero</translation>
    </message>
    <message>
        <source>Its folder could not be made</source>
        <translation>No se pudo crear su carpeta</translation>
    </message>
    <message>
        <source>a file has the name of this folder</source>
        <translation>un archivo tiene el nombre de esta carpeta</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>: permission denied</source>
        <translation>: permiso denegado</translation>
    </message>
    <message>
        <source>: not a folder</source>
        <translation>: no es una carpeta</translation>
    </message>
    <message>
        <source>: It is not a data file of this program</source>
        <translation>: no es un archivo de datos de este programa</translation>
    </message>
    <message>
        <source>It is not a plan file of this program; its early warnings may come again</source>
        <translation>No es un archivo de plan de este programa; sus avisos previos pueden repetirse</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it is far too big for settings</source>
        <translation>es demasiado grande para unas opciones</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Conexiones</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>(no connection found)
</source>
        <translation>(ninguna conexión encontrada)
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
No se encontraron contadores (ORV.DAT).
</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>Contador</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Límite</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sesión</translation>
    </message>
    <message>
        <source>--today, --month and --last-month exclude each other</source>
        <translation>--today, --month y --last-month se excluyen</translation>
    </message>
    <message>
        <source> wants a value</source>
        <translation> necesita un valor</translation>
    </message>
    <message>
        <source>--today, --month and --last-month exclude --from and --to</source>
        <translation>--today, --month y --last-month excluyen --from y --to</translation>
    </message>
    <message>
        <source>--from comes after --to</source>
        <translation>--from va después de --to</translation>
    </message>
    <message>
        <source>orvane: cannot read %1
</source>
        <translation>orvane: no se puede leer %1
</translation>
    </message>
    <message>
        <source>orvane: skipped %1 damaged line
</source>
        <translation>orvane: %1 línea dañada omitida
</translation>
    </message>
    <message>
        <source>orvane: skipped %1 damaged lines
</source>
        <translation>orvane: %1 líneas dañadas omitidas
</translation>
    </message>
    <message>
        <source>The data total takes in the provider&apos;s figure for %1 (Month&apos;s data used in Options).
</source>
        <translation>El total de datos incluye la cifra del proveedor para %1 (Datos del mes, en Opciones).
</translation>
    </message>
    <message>
        <source>orvane: the running copy of Orvane did not answer: what it has not saved is left out
</source>
        <translation>orvane: la copia de Orvane en marcha no respondió: falta lo que aún no ha guardado
</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>no limit</source>
        <translation>sin límite</translation>
    </message>
    <message>
        <source>limit </source>
        <translation>límite </translation>
    </message>
    <message>
        <source>%1 data %2 received, %3 sent (%4)</source>
        <translation>%1 datos %2 recibidos, %3 enviados (%4)</translation>
    </message>
    <message>
        <source>Tip shows the session counter</source>
        <translation>La etiqueta muestra el contador de sesión</translation>
    </message>
    <message>
        <source>Tip shows the day counter</source>
        <translation>La etiqueta muestra el contador del día</translation>
    </message>
    <message>
        <source>Tip shows the month counter</source>
        <translation>La etiqueta muestra el contador del mes</translation>
    </message>
    <message>
        <source>Tip shows the program&apos;s name</source>
        <translation>La etiqueta muestra el nombre del programa</translation>
    </message>
    <message>
        <source>session</source>
        <translation>sesión</translation>
    </message>
    <message>
        <source>day</source>
        <translation>día</translation>
    </message>
    <message>
        <source>month</source>
        <translation>mes</translation>
    </message>
    <message>
        <source>%1 a day left for %2 day; %3 at this pace</source>
        <translation>%1 al día durante %2 día; %3 a este ritmo</translation>
    </message>
    <message>
        <source>%1 a day left for %2 days; %3 at this pace</source>
        <translation>%1 al día durante %2 días; %3 a este ritmo</translation>
    </message>
    <message>
        <source>MM-dd-yyyy HH:mm:ss</source>
        <translation>dd/MM/yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>Orvane is not running and has no saved totals.</source>
        <translation>Orvane no está en marcha y no tiene totales guardados.</translation>
    </message>
    <message>
        <source>Orvane is not running; saved totals:</source>
        <translation>Orvane no está en marcha; totales guardados:</translation>
    </message>
    <message>
        <source>Last session</source>
        <translation>Última sesión</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sesión</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Left: </source>
        <translation>Queda: </translation>
    </message>
    <message>
        <source>Month&apos;s pace: </source>
        <translation>Ritmo del mes: </translation>
    </message>
    <message>
        <source>Data left: </source>
        <translation>Datos restantes: </translation>
    </message>
    <message>
        <source>Month&apos;s data pace: </source>
        <translation>Ritmo de datos del mes: </translation>
    </message>
    <message>
        <source>Timing since %1</source>
        <translation>Contando desde %1</translation>
    </message>
    <message>
        <source>Not timing</source>
        <translation>Sin contar</translation>
    </message>
</context>
<context>
    <name>Tick</name>
    <message>
        <source>Connection detected. Do you want to time this connection ?</source>
        <translation>Conexión detectada. ¿Desea cronometrar esta conexión?</translation>
    </message>
</context>
<context>
    <name>TimeBars</name>
    <message>
        <source>Session hours</source>
        <translation>Horas de la sesión</translation>
    </message>
    <message>
        <source>Session minutes</source>
        <translation>Minutos de la sesión</translation>
    </message>
    <message>
        <source>Session seconds</source>
        <translation>Segundos de la sesión</translation>
    </message>
    <message>
        <source>Day hours</source>
        <translation>Horas del día</translation>
    </message>
    <message>
        <source>Day minutes</source>
        <translation>Minutos del día</translation>
    </message>
    <message>
        <source>Day seconds</source>
        <translation>Segundos del día</translation>
    </message>
    <message>
        <source>Month hours</source>
        <translation>Horas del mes</translation>
    </message>
    <message>
        <source>Month minutes</source>
        <translation>Minutos del mes</translation>
    </message>
    <message>
        <source>Month seconds</source>
        <translation>Segundos del mes</translation>
    </message>
</context>
<context>
    <name>UsageChart</name>
    <message>
        <source>1 connection</source>
        <translation>1 conexión</translation>
    </message>
    <message>
        <source>%1 connections</source>
        <translation>%1 conexiones</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <translation>MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>ddd MM-dd-yyyy</source>
        <translation>ddd dd/MM/yyyy</translation>
    </message>
    <message>
        <source>%1: %2 (%3 received, %4 sent)</source>
        <translation>%1: %2 (%3 recibidos, %4 enviados)</translation>
    </message>
    <message>
        <source>Reading the black box...</source>
        <translation>Leyendo la caja negra...</translation>
    </message>
    <message>
        <source>No data counted in these months</source>
        <translation>Sin datos contados en estos meses</translation>
    </message>
    <message>
        <source>No data counted in these days</source>
        <translation>Sin datos contados en estos días</translation>
    </message>
    <message>
        <source>No connections in these months</source>
        <translation>Sin conexiones en estos meses</translation>
    </message>
    <message>
        <source>No connections in these days</source>
        <translation>Sin conexiones en estos días</translation>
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
        <translation>límite</translation>
    </message>
    <message>
        <source>%1 (%2 to %3)</source>
        <translation>%1 (del %2 al %3)</translation>
    </message>
</context>
<context>
    <name>Waiting</name>
    <message>
        <source>Orvane is to watch a network interface, but none is chosen, so no connection can be counted.</source>
        <translation>Orvane debe vigilar una interfaz de red, pero no hay ninguna elegida: no se puede contar ninguna conexión.</translation>
    </message>
    <message>
        <source>Orvane watches the serial port %1 (%2), but this computer has no modem there, so no connection can be counted.</source>
        <translation>Orvane vigila el puerto serie %1 (%2), pero este ordenador no tiene módem ahí: no se puede contar ninguna conexión.</translation>
    </message>
</context>
<context>
    <name>frmAboutBox</name>
    <message>
        <source>Windows has been running for </source>
        <translation>Windows lleva en marcha </translation>
    </message>
    <message>
        <source>About Orvane</source>
        <translation>Acerca de Orvane</translation>
    </message>
</context>
<context>
    <name>frmAjustement</name>
    <message>
        <source>Timers adjustment</source>
        <translation>Ajuste de contadores</translation>
    </message>
    <message>
        <source> Session:</source>
        <translation> Sesión:</translation>
    </message>
    <message>
        <source> Day:</source>
        <translation> Día:</translation>
    </message>
    <message>
        <source> Month:</source>
        <translation> Mes:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmBlackBox</name>
    <message>
        <source>** The Black box is too big to be shown entirely **</source>
        <translation>** La Caja negra es demasiado grande para mostrarla entera **</translation>
    </message>
    <message>
        <source>** The old Black box is too big to be shown entirely **</source>
        <translation>** La Caja negra antigua es demasiado grande para mostrarla entera **</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the Black box</source>
        <translation>No se pudo abrir la Caja negra</translation>
    </message>
    <message>
        <source>Couldn&apos;t open the old Black box</source>
        <translation>No se pudo abrir la Caja negra antigua</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Caja negra</translation>
    </message>
    <message>
        <source>Total time of connections:</source>
        <translation>Tiempo total de conexiones:</translation>
    </message>
    <message>
        <source>Note: An * means that Orvane has been stopped during</source>
        <translation>Nota: un * indica que Orvane se detuvo durante</translation>
    </message>
    <message>
        <source>this connection. The connection time is probably higher.</source>
        <translation>esta conexión. Su tiempo real es seguramente mayor.</translation>
    </message>
    <message>
        <source>  Date         Start       End      Lenght</source>
        <translation>  Fecha        Inicio      Fin      Duración</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Antigua</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the old Black box ?</source>
        <translation>¿Seguro que quiere borrar la Caja negra antigua?</translation>
    </message>
    <message>
        <source>Are you sure you want to erase the Black box ?</source>
        <translation>¿Seguro que quiere borrar la Caja negra?</translation>
    </message>
    <message>
        <source>The specified Black box cannot be erased</source>
        <translation>Esta Caja negra no se puede borrar</translation>
    </message>
</context>
<context>
    <name>frmDebug</name>
    <message>
        <source>TCP/IP Info: </source>
        <translation>Info TCP/IP: </translation>
    </message>
    <message>
        <source>TCP/IP Status: </source>
        <translation>Estado TCP/IP: </translation>
    </message>
    <message>
        <source>COM Port: </source>
        <translation>Puerto COM: </translation>
    </message>
    <message>
        <source> Debug Info</source>
        <translation> Diagnóstico</translation>
    </message>
</context>
<context>
    <name>frmFirstConnection</name>
    <message>
        <source>This computer is online through a metered connection.</source>
        <translation>Este ordenador está en línea por una conexión medida.</translation>
    </message>
    <message>
        <source>This computer is online through a metered connection (%1).</source>
        <translation>Este ordenador está en línea por una conexión medida (%1).</translation>
    </message>
    <message>
        <source>Count the time this connection is up? Orvane will then count it instead of the modem&apos;s serial port.</source>
        <translation>¿Contar el tiempo de esta conexión? Orvane la contará entonces en lugar del puerto serie del módem.</translation>
    </message>
    <message>
        <source>This computer is online through the network interface %1, not through a modem.</source>
        <translation>Este ordenador está en línea por la interfaz de red %1, no por un módem.</translation>
    </message>
    <message>
        <source>Count the time %1 is up? Orvane will then count it instead of the modem&apos;s serial port.</source>
        <translation>¿Contar el tiempo que %1 está conectada? Orvane la contará entonces en lugar del puerto serie del módem.</translation>
    </message>
    <message>
        <source>Count its data too (bytes received and sent)</source>
        <translation>Contar también sus datos (bytes recibidos y enviados)</translation>
    </message>
    <message>
        <source>Count this connection</source>
        <translation>Contar esta conexión</translation>
    </message>
    <message>
        <source>Keep the modem (%1)</source>
        <translation>Conservar el módem (%1)</translation>
    </message>
</context>
<context>
    <name>frmHistory</name>
    <message>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Archivos CSV (*.csv);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Connected time</source>
        <translation>Tiempo conectado</translation>
    </message>
    <message>
        <source>%1 per day, last %2 days</source>
        <translation>%1 por día, últimos %2 días</translation>
    </message>
    <message>
        <source>%1 per month, last %2 months</source>
        <translation>%1 por mes, últimos %2 meses</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Exportar CSV...</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>&amp;Ver:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>This month: %1 left, %2 a day for %3 day, %4 at this pace</source>
        <translation>Este mes: quedan %1, %2 al día durante %3 día, %4 a este ritmo</translation>
    </message>
    <message>
        <source>This month: %1 left, %2 a day for %3 days, %4 at this pace</source>
        <translation>Este mes: quedan %1, %2 al día durante %3 días, %4 a este ritmo</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1.</source>
        <translation>No se pudo leer %1.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1 and %2 more.</source>
        <translation>No se pudo leer %1 ni %2 más.</translation>
    </message>
    <message>
        <source>No connection in the black box for the last %1 months.</source>
        <translation>Ninguna conexión en la caja negra en los últimos %1 meses.</translation>
    </message>
    <message>
        <source>The black box is off (Setup): connections are not kept.</source>
        <translation>La caja negra está apagada (Configurar): no se guardan conexiones.</translation>
    </message>
    <message>
        <source>1 damaged line skipped.</source>
        <translation>1 línea dañada omitida.</translation>
    </message>
    <message>
        <source>%1 damaged lines skipped.</source>
        <translation>%1 líneas dañadas omitidas.</translation>
    </message>
    <message>
        <source>%1 is written without what couldn&apos;t be read:
%2</source>
        <translation>%1 se ha escrito sin lo que no se pudo leer:
%2</translation>
    </message>
    <message>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Up to %1 shares from %2 to %3, such as 50, 80, 90</source>
        <translation>Hasta %1 partes de %2 a %3, como 50, 80, 90</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source> Month: </source>
        <translation> Mes: </translation>
    </message>
    <message>
        <source>The month counter starts again on day</source>
        <translation>El contador del mes empieza el día</translation>
    </message>
    <message>
        <source>of each month</source>
        <translation>de cada mes</translation>
    </message>
    <message>
        <source> Login: </source>
        <translation> Inicio de sesión: </translation>
    </message>
    <message>
        <source> Start Orvane when I log in</source>
        <translation> Iniciar Orvane al entrar en la sesión</translation>
    </message>
    <message>
        <source> Desktop notifications: </source>
        <translation> Notificaciones del escritorio: </translation>
    </message>
    <message>
        <source> Show desktop notifications</source>
        <translation> Mostrar notificaciones</translation>
    </message>
    <message>
        <source> Early warning at</source>
        <translation> Avisar antes al</translation>
    </message>
    <message>
        <source>Early warning shares</source>
        <translation>Partes del aviso previo</translation>
    </message>
    <message>
        <source>% of each limit</source>
        <translation>% de cada límite</translation>
    </message>
    <message>
        <source> Warn when this month&apos;s pace would pass its limit</source>
        <translation> Avisar si el ritmo del mes pasará su límite</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source> Connected while: </source>
        <translation> Conectado mientras: </translation>
    </message>
    <message>
        <source> the modem&apos;s serial port (chosen in Setup) is in use</source>
        <translation> el puerto serie del módem (en Configurar) esté en uso</translation>
    </message>
    <message>
        <source> this network interface is up:</source>
        <translation> esta interfaz de red esté activa:</translation>
    </message>
    <message>
        <source> the system says the connection is metered or mobile</source>
        <translation> el sistema diga que la conexión es medida o móvil</translation>
    </message>
    <message>
        <source>No network information service answers on this system.</source>
        <translation>Ningún servicio de información de red responde aquí.</translation>
    </message>
    <message>
        <source> Data: </source>
        <translation> Datos: </translation>
    </message>
    <message>
        <source> Count data</source>
        <translation> Contar datos</translation>
    </message>
    <message>
        <source> Session limit:</source>
        <translation> Límite sesión:</translation>
    </message>
    <message>
        <source> Day limit:</source>
        <translation> Límite día:</translation>
    </message>
    <message>
        <source> Month limit:</source>
        <translation> Límite mes:</translation>
    </message>
    <message>
        <source>Month&apos;s data used:</source>
        <translation>Datos del mes:</translation>
    </message>
    <message>
        <source>Month&apos;s data used</source>
        <translation>Datos usados este mes</translation>
    </message>
    <message>
        <source>The figure your provider shows for this month</source>
        <translation>La cifra de su proveedor para este mes</translation>
    </message>
    <message>
        <source>Month&apos;s data used unit</source>
        <translation>Unidad de los datos del mes</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Set the month&apos;s data used</source>
        <translation>Fijar los datos del mes</translation>
    </message>
    <message>
        <source>Count the bytes of:</source>
        <translation>Contar los bytes de:</translation>
    </message>
    <message>
        <source>Interface whose data counts</source>
        <translation>Interfaz cuyos datos cuentan</translation>
    </message>
    <message>
        <source>Same as the detection</source>
        <translation>La misma que la detección</translation>
    </message>
    <message>
        <source>Set by ORVANE_COM%1</source>
        <translation>Fijado por ORVANE_COM%1</translation>
    </message>
    <message>
        <source>%1 set in the environment: not changed here.</source>
        <translation>%1 fijado en el entorno: no se cambia aquí.</translation>
    </message>
    <message>
        <source>The autostart entry %1 could not be changed.</source>
        <translation>No se pudo cambiar la entrada de inicio %1.</translation>
    </message>
    <message>
        <source>The early warnings are not a list of shares.
%1.</source>
        <translation>Los avisos previos no son una lista de partes.
%1.</translation>
    </message>
    <message>
        <source>The options could not be saved in %1.</source>
        <translation>No se pudieron guardar las opciones en %1.</translation>
    </message>
    <message>
        <source>Session data limit</source>
        <translation>Límite de datos de la sesión</translation>
    </message>
    <message>
        <source>Session data limit unit</source>
        <translation>Unidad del límite de sesión</translation>
    </message>
    <message>
        <source>Day data limit</source>
        <translation>Límite de datos del día</translation>
    </message>
    <message>
        <source>Day data limit unit</source>
        <translation>Unidad del límite del día</translation>
    </message>
    <message>
        <source>Month data limit</source>
        <translation>Límite de datos del mes</translation>
    </message>
    <message>
        <source>Month data limit unit</source>
        <translation>Unidad del límite del mes</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>Secciones</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Data and limits</source>
        <translation>Datos y límites</translation>
    </message>
    <message>
        <source>Set as OK starts counting.</source>
        <translation>Se aplica cuando OK inicia el recuento.</translation>
    </message>
    <message>
        <source>Choose the network interface to watch.</source>
        <translation>Elija la interfaz de red que vigilar.</translation>
    </message>
    <message>
        <source>%1 is not a network interface name.</source>
        <translation>%1 no es un nombre de interfaz de red.</translation>
    </message>
    <message>
        <source>This machine has no network interface %1.</source>
        <translation>Esta máquina no tiene la interfaz de red %1.</translation>
    </message>
</context>
<context>
    <name>frmOrvane</name>
    <message>
        <source>Top</source>
        <translation>Fijo</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Poner a 0</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Límites</translation>
    </message>
    <message>
        <source>Black box</source>
        <translation>Caja negra</translation>
    </message>
    <message>
        <source>About Orvane 2.0</source>
        <translation>Acerca de Orvane 2.0</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Opciones...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Acerca &amp;de</translation>
    </message>
    <message>
        <source>Only one instance of Orvane<byte value="xd"/>
can be run at the same time.</source>
        <translation>Solo puede funcionar<byte value="xd"/>
una copia de Orvane a la vez.</translation>
    </message>
    <message>
        <source>If you quit, new connections will be no longer timed. Do you want to quit ?</source>
        <translation>Si sale, las nuevas conexiones ya no se cronometrarán. ¿Desea salir?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
</context>
<context>
    <name>frmReset</name>
    <message>
        <source>Reset</source>
        <translation>Poner a 0</translation>
    </message>
    <message>
        <source> Reset what ? </source>
        <translation> ¿Qué poner a 0? </translation>
    </message>
    <message>
        <source> Session&apos;s time</source>
        <translation> Tiempo de sesión</translation>
    </message>
    <message>
        <source> Day&apos;s time</source>
        <translation> Tiempo del día</translation>
    </message>
    <message>
        <source> Month&apos;s time</source>
        <translation> Tiempo del mes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmSetup</name>
    <message>
        <source>Setup</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source> Black Box: </source>
        <translation> Caja negra: </translation>
    </message>
    <message>
        <source> Black box: ON</source>
        <translation> Caja negra: SÍ</translation>
    </message>
    <message>
        <source>Check the Black box</source>
        <translation>Ver la Caja negra</translation>
    </message>
    <message>
        <source> Erase after each month</source>
        <translation> Borrar cada mes</translation>
    </message>
    <message>
        <source>Erase the Black box</source>
        <translation>Borrar la Caja negra</translation>
    </message>
    <message>
        <source> When a connection is detected: </source>
        <translation> Al detectar una conexión: </translation>
    </message>
    <message>
        <source> Start timers automatically</source>
        <translation> Contar automáticamente</translation>
    </message>
    <message>
        <source> Start timers on demand</source>
        <translation> Contar a petición</translation>
    </message>
    <message>
        <source> COM port: </source>
        <translation> Puerto COM: </translation>
    </message>
    <message>
        <source>Text in tooltip when minimized: </source>
        <translation>Texto de la etiqueta al minimizar: </translation>
    </message>
    <message>
        <source>Are you sure you want to erase the Black box ?</source>
        <translation>¿Seguro que quiere borrar la Caja negra?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source> Session&apos;s timer</source>
        <translation> Contador de sesión</translation>
    </message>
    <message>
        <source> Day&apos;s timer</source>
        <translation> Contador del día</translation>
    </message>
    <message>
        <source> Month&apos;s timer</source>
        <translation> Contador del mes</translation>
    </message>
    <message>
        <source> Nothing</source>
        <translation> Nada</translation>
    </message>
</context>
<context>
    <name>frmTimeLimit</name>
    <message>
        <source>Time limit</source>
        <translation>Límite de tiempo</translation>
    </message>
    <message>
        <source> Session:</source>
        <translation> Sesión:</translation>
    </message>
    <message>
        <source> Day:</source>
        <translation> Día:</translation>
    </message>
    <message>
        <source> Month:</source>
        <translation> Mes:</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmWarning</name>
    <message>
        <source>You have reached your maximum connect time for this session!</source>
        <translation>¡Ha llegado a su tiempo máximo de esta sesión!</translation>
    </message>
    <message>
        <source>You have reached your maximum connect time for today!</source>
        <translation>¡Ha llegado a su tiempo máximo de hoy!</translation>
    </message>
    <message>
        <source>You have reached your maximum connect time for this month!</source>
        <translation>¡Ha llegado a su tiempo máximo de este mes!</translation>
    </message>
    <message>
        <source>You have reached your data limit for this session!</source>
        <translation>¡Ha llegado a su límite de datos de esta sesión!</translation>
    </message>
    <message>
        <source>You have reached your data limit for today!</source>
        <translation>¡Ha llegado a su límite de datos de hoy!</translation>
    </message>
    <message>
        <source>You have reached your data limit for this month!</source>
        <translation>¡Ha llegado a su límite de datos de este mes!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancel the disconnect</source>
        <translation>Cancelar la desconexión</translation>
    </message>
    <message>
        <source>Stay connected</source>
        <translation>Seguir conectado</translation>
    </message>
    <message>
        <source>The connection will be cut in %1 s. Cancel keeps it.</source>
        <translation>La conexión se cortará en %1 s. Cancelar la mantiene.</translation>
    </message>
</context>
</TS>
