// The game's own words, in French: every other table is a translation of this one.
#include "texts/text_table.h"

// Pairs the same Text keys, in the same order as the English table, with their French wording,
// again fixed at compile time. Neighbouring quoted pieces are joined with nothing between them, so
// a line break exists only where \n is written, and OnlineCertificateRefused needs the space that
// opens its second piece. In OnlineNote, \\\n shows a backslash and then breaks the line, which
// lets the command be copied into a shell as one. MenuUndo and CancelLabel are both "Annuler" here
// but "Undo" and "Cancel" in English, so a wording cannot serve to find its key and the two
// entries must stay separate.
constexpr TextTable FrenchTexts{{
    {Text::MenuNewGame, "Nouvelle partie"},
    {Text::MenuSave, "Sauvegarder"},
    {Text::MenuLoad, "Charger"},
    {Text::MenuUndo, "Annuler"},
    {Text::QuestionMark, "?"},
    {Text::MenuQuit, "Quitter"},
    {Text::OkLabel, "OK"},
    {Text::CancelLabel, "Annuler"},
    {Text::AboutTitle, "Trizelle"},
    {Text::AboutVersion, "Version souris "},
    {Text::AboutPlayers, "2,3,4 ou 6 joueurs"},
    {Text::AboutCredit1, "Dames chinoises à jouer"},
    {Text::AboutCredit2, "à plusieurs, chacun son tour,"},
    {Text::AboutCredit3, "sur un seul ordinateur."},
    {Text::AboutContact, "Contact : l'équipe de Trizelle"},
    {Text::AboutCommands, "Les commandes : "},
    {Text::AboutLeftClick, "clic gauche : Sélectionner"},
    {Text::AboutRightClick, "clic droit  : Intermédiaire "},
    {Text::SetupTitle, "Les joueurs : "},
    {Text::SetupPlayer, "Joueur"},
    {Text::SummaryBranch, "Branche"},
    // Written against the number, as the game always has.
    {Text::SummaryInactive, "inactive"},
    {Text::SummaryAssignedTo, " affecté à "},
    {Text::SummaryRules, "Règles :"},
    {Text::RuleShortJumps, "sauts courts"},
    {Text::RuleGoalLock, "zone verrouillée"},
    {Text::RuleAntiBlock, "anti-blocage"},
    {Text::RuleOneBranch, "une branche"},
    {Text::FilePrompt, "Entrez votre nom de fichier"},
    {Text::FilePromptExtension, "avec l'extension .IND ..."},
    {Text::FileReserved, "Fichier réservé"},
    {Text::FileMissing, "Ce fichier n existe pas"},
    {Text::VictoryOf, "Victoire de "},
    {Text::OnlineTakeBackAsked, "demande d'annuler\nle dernier coup.\n\nOK : d'accord\nAnnuler : le coup reste"},
    {Text::OnlineWaitingForOthers, "Partie en ligne :\nen attente des autres\njoueurs."},
    {Text::OnlineTakeBackAsking, "Annuler le dernier coup :\nles autres joueurs\nsont consultés."},
    {Text::OnlineLeaving, "Vous quittez la partie\nen ligne : les autres\nla continuent sans vous.\n\nOK : quitter\n"
                          "Annuler : rester"},
    {Text::FileErrorReport, "Erreur d'entree/sortie %1 : fichier %2"},
    {Text::OtherRulesReport, "%1 : partie jouée avec %2, et non avec %3"},
    {Text::OriginalRules, "les règles d'origine"},
    {Text::OnlineNotBuiltIn, "ce programme ne joue pas en ligne"},
    {Text::OnlineNobodyCame, "les autres joueurs ne sont pas venus en %1 secondes"},
    {Text::OnlineNothingCame, "rien n'est venu de la partie en ligne pendant %1 secondes (tour de %2)"},
    {Text::OnlineServerSilent, "le serveur ne répond plus depuis %1 secondes"},
    {Text::OnlineMoveNotTaken, "le serveur n'a pas pris le coup en %1 secondes"},
    {Text::OnlineSeatGameNotOn, "pas de place libre au nom de « %1 » : la partie n'est pas en cours"},
    {Text::OnlineSeatNobodyNamed, "pas de place libre au nom de « %1 » : personne de ce nom dans la partie"},
    {Text::OnlineSeatElsewhere, "pas de place libre au nom de « %1 » : elle est à une autre machine"},
    {Text::OnlineSeatElsewhereWhy, "pas de place libre au nom de « %1 » : elle est à une autre machine (%2)"},
    {Text::OnlineSeatOtherKey, "la clé de %1 n'est pas celle de cette place"},
    {Text::OnlineSeatTimedOut, "pas de place libre au nom de « %1 » : le serveur n'a pas répondu à temps"},
    {Text::OnlineNoSeatNamed, "pas de place au nom de « %1 » dans cette partie"},
    {Text::OnlineServerRefused, "adresse de serveur refusée : %1 (nats://HOTE:PORT ou tls://HOTE:PORT)"},
    {Text::OnlineLinkRefused, "lien refusé : %1 (trizelle://HOTE:PORT/SALLE)"},
    {Text::OnlineCaRefused, "fichier d'autorités --ca refusé : %1"},
    {Text::OnlineCaMissing, "fichier d'autorités --ca refusé : %1 n'existe pas"},
    {Text::OnlineCaNotRegular, "fichier d'autorités --ca refusé : %1 n'est pas un fichier ordinaire"},
    {Text::OnlineCaTooLarge, "fichier d'autorités --ca refusé : %1 est trop grand"},
    {Text::OnlineCaUnreadable, "fichier d'autorités --ca refusé : %1 ne peut pas être lu"},
    {Text::OnlineNoServer, "pas de serveur à %1 : %2"},
    {Text::OnlineCertificateRefused, "certificat du serveur refusé à %1 : %2"
                                      " (--ca FICHIER : les autorités qui l'ont signé)"},
    {Text::OnlineRoomUnreadable, "la partie ne peut pas être lue sur %1 : %2"},
    {Text::OnlineNotCreated, "la partie n'a pas pu être créée sur le serveur"},
    {Text::OnlineNotCreatedWhy, "la partie n'a pas pu être créée sur le serveur : %1"},
    {Text::OnlineNothingFromLink, "rien n'est venu de la partie de ce lien"},
    {Text::OnlineNoKey, "pas de clé pour cette partie"},
    {Text::OnlinePageTemplate, "le modèle du jeu n'est pas celui de la page"},
    {Text::OptionNeedsValue, "l'option %1 attend %2"},
    {Text::OptionRefusesValue, "l'option %1 n'accepte pas %2"},
    {Text::HelpHint, "« %1 --help » donne la liste des options."},
    {Text::OptionsFileLine, "%1, ligne %2 : %3"},
    {Text::NotAnOption, "« %1 » n'est pas une option du jeu"},
    {Text::NotInOptionsFile, "l'option %1 n'a pas sa place dans un fichier d'options"},
    {Text::TakesNoValue, "l'option %1 ne prend pas de valeur"},
    {Text::OptionsFileUnreadable, "le fichier d'options %1 ne peut pas être lu"},
    {Text::OptionsFileIsFolder, "le fichier d'options %1 est un dossier"},
    {Text::OptionsFileNotRegular, "le fichier d'options %1 n'est pas un fichier ordinaire"},
    {Text::OptionsFileTooLarge, "le fichier d'options %1 dépasse %2 Kio (%3 octets)"},
    {Text::UsageLine, "Utilisation : %1 [CADENCE] [OPTION]...%2"},
    {Text::UsageAbout, "Dames chinoises pour 2, 3, 4 ou 6 joueurs qui partagent un ordinateur."},
    {Text::PaceTitle, "CADENCE"},
    {Text::PaceDescription, "la cadence de la souris en millisecondes, de 1 à 32767 (500 par\n"
                            "défaut, et pour 0 ou un argument qui n'est pas fait que de\n"
                            "chiffres) : un bouton tenu agit de nouveau tous les trois\n"
                            "cinquièmes de la cadence. C'est le premier argument qui n'est\n"
                            "pas une option."},
    {Text::ValueWritten, "Une option suivie d'une valeur s'écrit aussi --option=VALEUR."},
    {Text::TemplateNote, "Le jeu lit le modèle trizel2.ind dans le dossier courant et y enregistre\nles parties."},
    {Text::LauncherNote, "Installé, le lanceur trizelle démarre le jeu dans le dossier du joueur,\n"
                         "$XDG_DATA_HOME/trizelle (par défaut ~/.local/share/trizelle), où il met\n"
                         "le modèle, avec les options du fichier $XDG_CONFIG_HOME/trizelle/options\n"
                         "(par défaut ~/.config/trizelle/options), s'il existe."},
    {Text::ScriptNote, "Le script (souris, clavier, images à écrire) est lu en entier sur l'entrée\n"
                       "standard avant que le jeu ne démarre ; l'écran est en mémoire et l'horloge\n"
                       "virtuelle."},
    {Text::ComputerNote, "Un joueur nommé « Ordinateur » dans la liste des joueurs est joué par\n"
                         "l'ordinateur : « Ordinateur 1 » débutant, « Ordinateur 2 » moyen,\n"
                         "« Ordinateur 3 » ou « Ordinateur » fort."},
    {Text::OnlineNote, "En ligne : l'hôte lance « trizelle --online nats://HOTE:PORT », nomme les\n"
                       "joueurs comme d'habitude et donne le lien affiché ; chacun des autres lance\n"
                       "« trizelle --join LIEN --seat NOM ». L'hôte joue les places qu'il nomme avec\n"
                       "--seat, ou la première s'il n'en nomme aucune ; les autres attendent chacune\n"
                       "le joueur qui la prend, pour toute la partie. Chaque joueur joue depuis un\n"
                       "dossier à lui qui contient trizel2.ind. Le serveur, deux programmes qui restent\n"
                       "en marche :\n"
                       "  TRZ_NAME=trizelle TRZ_PORT=4222 TRZ_WS_PORT=8080 TRZ_STORE=DOSSIER \\\n"
                       "  TRZ_OPERATOR_PASSWORD=... nats-server -c online/nats/server.conf\n"
                       "  TRZ_OPERATOR_PASSWORD=... trizelle-rooms --serve nats://127.0.0.1:4222\n"
                       "(TRZ_STORE : un dossier où le serveur peut écrire ; trizelle-rooms --help, et\n"
                       "le README pour TLS, TRZ_TLS_CERT, TRZ_TLS_KEY et TRZ_CA_FILE)."},
    {Text::ValueName, "NOM"},
    {Text::ValueUrl, "URL"},
    {Text::ValueLink, "LIEN"},
    {Text::ValueNumber, "N"},
    {Text::ValueFile, "FICHIER"},
    {Text::ValueLanguage, "CODE"},
    {Text::HelpOption, "affiche cette aide et s'arrête"},
    {Text::VersionOption, "affiche la version et s'arrête"},
    {Text::HintsOption, "marque les trous où le pion choisi peut aller"},
    {Text::TraceOption, "marque les trous par où est passé le dernier coup"},
    {Text::PaletteOption, "couleurs des pions : standard, ou daltonien (numérotés)"},
    {Text::ThickOption, "anneau de sélection et marques des trous plus épais"},
    {Text::OnlineOption, "crée une partie en ligne sur nats://HOTE:PORT (tls:// par TLS)"},
    {Text::JoinOption, "rejoint la partie en ligne de ce lien, trizelle://..."},
    {Text::SeatOption, "en ligne, joue la place de ce nom (une option par place)"},
    {Text::WaitOption, "en ligne, attend les autres N secondes au plus (120 par défaut)"},
    {Text::CaOption, "en ligne par TLS : autorités du serveur (PEM), sinon le système"},
    {Text::OptionsOption, "lit des options du fichier NOM, une par ligne (64 Kio au plus)"},
    {Text::LanguageOption, "langue du jeu : fr (français, par défaut), en, de ou es"},
    {Text::KeyboardOption, "jouer au clavier : flèches, Entrée, Espace, F1 à F6"},
    {Text::ShortJumpsOption, "sauts courts : par-dessus un pion voisin, sur le trou derrière"},
    {Text::GoalLockOption, "zone verrouillée : un pion dans sa branche d'arrivée y reste"},
    {Text::AntiBlockOption, "anti-blocage : a fini qui remplit son arrivée, bloqueur compris"},
    {Text::OneBranchOption, "à 2 joueurs : une branche chacun (haut contre bas), pas trois"},
    {Text::SayTurn, "Au tour de %1"},
    {Text::SayStep, "%1 : %2 → %3"},
    {Text::SayJump, "%1 : %2 → %3, saut de %4"},
    {Text::SaySelected, "%1 : pion %2 choisi"},
    {Text::SayDeselected, "%1 : pion %2 reposé"},
    {Text::SayRefused, "%1 : clic refusé en %2"},
    {Text::SayChainEnded, "%1 : fin des sauts en %2"},
    {Text::SayVictory, "Victoire de %1"},
    {Text::SayDialog, "%1 (boutons : %2)"},
    {Text::SayCursorEmpty, "trou %1, vide"},
    {Text::SayCursorPiece, "trou %1, pion de %2"},
}};

// Needs the finished table, hence its place after the closing braces; both the table and inOrder
// must stay usable at compile time for it to build. A new Text needs its pair at the same place
// here and in the English table. Accented letters take two bytes in UTF-8, so "Règles :" is 8
// characters but 9 bytes, which matters to whoever measures a text against a box. The dialogs
// repeat the button words, "Annuler : rester" for instance, so a new CancelLabel means rewording
// them, just as a new ValueName means changing "NOM" in OnlineNote and OptionsOption.
static_assert(inOrder(FrenchTexts));
