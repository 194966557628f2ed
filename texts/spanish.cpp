// The game's words in Spanish, within the boxes the French ones fill.
#include "texts/text_table.h"

// Constant data that pairs text names with their Spanish wording in UTF-8. The markers are
// numbered, so a sentence can put them where its grammar wants: SayTurn is "Turno de %1" here,
// while the German row begins with "%1". Some rows depend on others: the online dialogs explain
// the button as "Anular", the word CancelLabel holds, so the two must change together. Adjacent
// literals are joined with nothing between them, so each piece carries its own "\n" or space, like
// the one opening the "--ca ARCHIVO" piece. OnlineTakeBackAsked starts in lower case because it
// continues a line begun by the asker's name.
constexpr TextTable SpanishTexts{{
    {Text::MenuNewGame, "Nueva partida"},
    {Text::MenuSave, "Guardar"},
    {Text::MenuLoad, "Cargar"},
    {Text::MenuUndo, "Deshacer"},
    {Text::QuestionMark, "?"},
    {Text::MenuQuit, "Salir"},
    {Text::OkLabel, "OK"},
    {Text::CancelLabel, "Anular"},
    {Text::AboutTitle, "Trizelle"},
    {Text::AboutVersion, "Versión ratón "},
    {Text::AboutPlayers, "2,3,4 o 6 jugadores"},
    {Text::AboutCredit1, "Damas chinas para jugar"},
    {Text::AboutCredit2, "entre varios, por turnos,"},
    {Text::AboutCredit3, "en una sola computadora."},
    {Text::AboutContact, "Contacto: el equipo Trizelle"},
    {Text::AboutCommands, "Los comandos: "},
    {Text::AboutLeftClick, "clic izquierdo : Seleccionar"},
    {Text::AboutRightClick, "clic derecho   : Intermedio "},
    {Text::SetupTitle, "Los jugadores: "},
    {Text::SetupPlayer, "Jugador"},
    {Text::SummaryBranch, "Punta"},
    {Text::SummaryInactive, " inactiva"},
    {Text::SummaryAssignedTo, " asignada a "},
    {Text::SummaryRules, "Reglas:"},
    {Text::RuleShortJumps, "saltos cortos"},
    {Text::RuleGoalLock, "meta cerrada"},
    {Text::RuleAntiBlock, "antibloqueo"},
    {Text::RuleOneBranch, "una punta"},
    {Text::FilePrompt, "Escriba el nombre del archivo"},
    {Text::FilePromptExtension, "con la extensión .IND ..."},
    {Text::FileReserved, "Archivo reservado"},
    {Text::FileMissing, "Este archivo no existe"},
    {Text::VictoryOf, "Victoria de "},
    {Text::OnlineTakeBackAsked, "pide deshacer\nla última jugada.\n\nOK : de acuerdo\nAnular : la jugada queda"},
    {Text::OnlineWaitingForOthers, "Partida en línea:\nesperando a los otros\njugadores."},
    {Text::OnlineTakeBackAsking, "Deshacer la última jugada:\nse consulta a los\notros jugadores."},
    {Text::OnlineLeaving, "Sale de la partida en\nlínea: los demás siguen\nsin usted.\n\nOK : salir\n"
                          "Anular : quedarse"},
    {Text::FileErrorReport, "Error de entrada/salida %1: archivo %2"},
    {Text::OtherRulesReport, "%1: partida jugada con %2, no con %3"},
    {Text::OriginalRules, "las reglas originales"},
    {Text::OnlineNotBuiltIn, "este programa no juega en línea"},
    {Text::OnlineNobodyCame, "los otros jugadores no vinieron en %1 segundos"},
    {Text::OnlineNothingCame, "no llegó nada de la partida en línea durante %1 segundos (turno de %2)"},
    {Text::OnlineServerSilent, "el servidor no responde desde hace %1 segundos"},
    {Text::OnlineMoveNotTaken, "el servidor no tomó la jugada en %1 segundos"},
    {Text::OnlineSeatGameNotOn, "no hay sitio libre con el nombre «%1»: la partida no está en curso"},
    {Text::OnlineSeatNobodyNamed, "no hay sitio libre con el nombre «%1»: nadie con ese nombre en la partida"},
    {Text::OnlineSeatElsewhere, "no hay sitio libre con el nombre «%1»: es de otra máquina"},
    {Text::OnlineSeatElsewhereWhy, "no hay sitio libre con el nombre «%1»: es de otra máquina (%2)"},
    {Text::OnlineSeatOtherKey, "la clave de %1 no es la de este sitio"},
    {Text::OnlineSeatTimedOut, "no hay sitio libre con el nombre «%1»: el servidor no respondió a tiempo"},
    {Text::OnlineNoSeatNamed, "no hay ningún sitio con el nombre «%1» en esta partida"},
    {Text::OnlineServerRefused, "dirección de servidor rechazada: %1 (nats://MÁQUINA:PUERTO o tls://MÁQUINA:PUERTO)"},
    {Text::OnlineLinkRefused, "enlace rechazado: %1 (trizelle://MÁQUINA:PUERTO/SALA)"},
    {Text::OnlineCaRefused, "archivo de autoridades --ca rechazado: %1"},
    {Text::OnlineCaMissing, "archivo de autoridades --ca rechazado: %1 no existe"},
    {Text::OnlineCaNotRegular, "archivo de autoridades --ca rechazado: %1 no es un archivo normal"},
    {Text::OnlineCaTooLarge, "archivo de autoridades --ca rechazado: %1 es demasiado grande"},
    {Text::OnlineCaUnreadable, "archivo de autoridades --ca rechazado: %1 no se puede leer"},
    {Text::OnlineNoServer, "no hay servidor en %1: %2"},
    {Text::OnlineCertificateRefused, "certificado del servidor rechazado en %1: %2"
                                      " (--ca ARCHIVO: las autoridades que lo firmaron)"},
    {Text::OnlineRoomUnreadable, "la partida no se puede leer en %1: %2"},
    {Text::OnlineNotCreated, "no se pudo crear la partida en el servidor"},
    {Text::OnlineNotCreatedWhy, "no se pudo crear la partida en el servidor: %1"},
    {Text::OnlineNothingFromLink, "no llegó nada de la partida de este enlace"},
    {Text::OnlineNoKey, "no hay clave para esta partida"},
    {Text::OnlinePageTemplate, "la plantilla del juego no es la de la página"},
    {Text::OptionNeedsValue, "la opción %1 necesita %2"},
    {Text::OptionRefusesValue, "la opción %1 no acepta %2"},
    {Text::HelpHint, "«%1 --help» da la lista de opciones."},
    {Text::OptionsFileLine, "%1, línea %2: %3"},
    {Text::NotAnOption, "«%1» no es una opción del juego"},
    {Text::NotInOptionsFile, "la opción %1 no tiene sitio en un archivo de opciones"},
    {Text::TakesNoValue, "la opción %1 no lleva valor"},
    {Text::OptionsFileUnreadable, "el archivo de opciones %1 no se puede leer"},
    {Text::OptionsFileIsFolder, "el archivo de opciones %1 es una carpeta"},
    {Text::OptionsFileNotRegular, "el archivo de opciones %1 no es un archivo normal"},
    {Text::OptionsFileTooLarge, "el archivo de opciones %1 pasa de %2 KiB (%3 bytes)"},
    {Text::UsageLine, "Uso: %1 [RITMO] [OPCIÓN]...%2"},
    {Text::UsageAbout, "Damas chinas para 2, 3, 4 o 6 jugadores que comparten una computadora."},
    {Text::PaceTitle, "RITMO"},
    {Text::PaceDescription, "el ritmo del ratón en milisegundos, de 1 a 32767 (500 por\n"
                            "defecto, y para 0 o un argumento que no sea solo de\n"
                            "cifras): un botón mantenido actúa de nuevo cada tres\n"
                            "quintos del ritmo. Es el primer argumento que no es una\n"
                            "opción."},
    {Text::ValueWritten, "Una opción seguida de un valor también se escribe --opción=VALOR."},
    {Text::TemplateNote, "El juego lee el modelo trizel2.ind en la carpeta actual y guarda allí\n"
                         "las partidas."},
    {Text::LauncherNote, "Instalado, el lanzador trizelle inicia el juego en la carpeta del jugador,\n"
                         "$XDG_DATA_HOME/trizelle (por defecto ~/.local/share/trizelle), donde pone\n"
                         "el modelo, con las opciones del archivo $XDG_CONFIG_HOME/trizelle/options\n"
                         "(por defecto ~/.config/trizelle/options), si existe."},
    {Text::ScriptNote, "El guion (ratón, teclado, imágenes que escribir) se lee entero de la\n"
                       "entrada estándar antes de que empiece el juego; la pantalla está en\n"
                       "memoria y el reloj es virtual."},
    {Text::ComputerNote, "Un jugador llamado «Computadora» (u «Ordinateur») en la lista de\n"
                         "jugadores lo juega la computadora: «Computadora 1» principiante,\n"
                         "«Computadora 2» medio, «Computadora 3» o «Computadora» fuerte."},
    {Text::OnlineNote, "En línea: el anfitrión lanza «trizelle --online nats://HOST:PUERTO»,\n"
                       "nombra a los jugadores como siempre y da el enlace mostrado; cada uno de\n"
                       "los otros lanza «trizelle --join ENLACE --seat NOMBRE». El anfitrión juega\n"
                       "los puestos que nombra con --seat, o el primero si no nombra ninguno; cada\n"
                       "otro puesto espera al jugador que lo toma, para toda la partida. Cada\n"
                       "jugador juega desde una carpeta propia que contiene trizel2.ind. El servidor\n"
                       "son dos programas que siguen en marcha:\n"
                       "  TRZ_NAME=trizelle TRZ_PORT=4222 TRZ_WS_PORT=8080 TRZ_STORE=CARPETA \\\n"
                       "  TRZ_OPERATOR_PASSWORD=... nats-server -c online/nats/server.conf\n"
                       "  TRZ_OPERATOR_PASSWORD=... trizelle-rooms --serve nats://127.0.0.1:4222\n"
                       "(TRZ_STORE: una carpeta donde el servidor puede escribir; trizelle-rooms\n"
                       "--help, y el README para TLS, TRZ_TLS_CERT, TRZ_TLS_KEY y TRZ_CA_FILE)."},
    {Text::ValueName, "NOMBRE"},
    {Text::ValueUrl, "URL"},
    {Text::ValueLink, "ENLACE"},
    {Text::ValueNumber, "N"},
    {Text::ValueFile, "ARCHIVO"},
    {Text::ValueLanguage, "CÓDIGO"},
    {Text::HelpOption, "muestra esta ayuda y termina"},
    {Text::VersionOption, "muestra la versión y termina"},
    {Text::HintsOption, "marca los agujeros adonde puede ir la ficha elegida"},
    {Text::TraceOption, "marca los agujeros por donde pasó la última jugada"},
    {Text::PaletteOption, "colores de las fichas: standard, o daltonien (numeradas)"},
    {Text::ThickOption, "anillo de selección y marcas de agujeros más gruesos"},
    {Text::OnlineOption, "crea partida en línea en nats://HOST:PUERTO (tls:// con TLS)"},
    {Text::JoinOption, "se une a la partida en línea de este enlace, trizelle://..."},
    {Text::SeatOption, "en línea, juega el puesto de ese nombre (uno por opción)"},
    {Text::WaitOption, "en línea, espera a los otros N segundos como mucho (120)"},
    {Text::CaOption, "con TLS: autoridades del servidor (PEM), o las del sistema"},
    {Text::OptionsOption, "lee opciones de NOMBRE, una por línea (64 KiB como máximo)"},
    {Text::LanguageOption, "idioma del juego: fr (francés, por defecto), en, de o es"},
    {Text::KeyboardOption, "jugar con el teclado: flechas, Intro, Espacio, F1 a F6"},
    {Text::ShortJumpsOption, "saltos cortos: sobre una ficha vecina, al hueco justo detrás"},
    {Text::GoalLockOption, "meta cerrada: una ficha en su punta de meta ya no sale"},
    {Text::AntiBlockOption, "antibloqueo: meta llena con una ficha ajena, ha terminado"},
    {Text::OneBranchOption, "dos jugadores: una punta cada uno (arriba y abajo), no tres"},
    {Text::SayTurn, "Turno de %1"},
    {Text::SayStep, "%1: %2 → %3"},
    {Text::SayJump, "%1: %2 → %3, salto de %4"},
    {Text::SaySelected, "%1: ficha %2 elegida"},
    {Text::SayDeselected, "%1: ficha %2 soltada"},
    {Text::SayRefused, "%1: clic rechazado en %2"},
    {Text::SayChainEnded, "%1: fin de los saltos en %2"},
    {Text::SayVictory, "Victoria de %1"},
    {Text::SayDialog, "%1 (botones: %2)"},
    {Text::SayCursorEmpty, "agujero %1, vacío"},
    {Text::SayCursorPiece, "agujero %1, ficha de %2"},
}};

// Ties the rows to the numbering in text_id.h, so a change to the enum stops the build here until
// the table follows it. A name inserted between MenuSave (1) and MenuLoad (2) would make MenuLoad
// 3 while its row still sits at index 2, and the new row has to go in at that same place. A name
// added at the end also needs LastText moved to it: TextCount is LastText + 1, and it sets both
// the array's size and the range this loop covers. LastScreenText is an alias of ReplayHelp, so it
// takes no number and needs no row of its own.
static_assert(inOrder(SpanishTexts));
