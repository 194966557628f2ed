// The game's words in German, within the boxes the French ones fill.
#include "texts/text_table.h"

// Constant data that pairs text names with their German wording in UTF-8. The extern declaration
// in text_table.h gives this constexpr array external linkage; without that include it would be
// private to this file and other code could not link to it. Each view points at a string literal,
// which lives as long as the program, so nothing here is allocated or freed. The widths given in
// text_id.h count characters, not bytes: "Rückgängig" is 10 characters but 12 bytes, and "Abbruch"
// fills its 7-character button exactly. Outer spaces matter in fragments joined to other words,
// such as " gehört " between a branch's number and its owner's name.
constexpr TextTable GermanTexts{{
    {Text::MenuNewGame, "Neues Spiel"},
    {Text::MenuSave, "Speichern"},
    {Text::MenuLoad, "Laden"},
    {Text::MenuUndo, "Rückgängig"},
    {Text::QuestionMark, "?"},
    {Text::MenuQuit, "Beenden"},
    {Text::OkLabel, "OK"},
    {Text::CancelLabel, "Abbruch"},
    {Text::AboutTitle, "Trizelle"},
    {Text::AboutVersion, "Mausversion "},
    {Text::AboutPlayers, "2,3,4 oder 6 Spieler"},
    {Text::AboutCredit1, "Sternhalma zum Spielen"},
    {Text::AboutCredit2, "zu mehreren, reihum,"},
    {Text::AboutCredit3, "an einem einzigen Computer."},
    {Text::AboutContact, "Kontakt: das Trizelle-Team"},
    {Text::AboutCommands, "Die Befehle: "},
    {Text::AboutLeftClick, "Linksklick  : Auswählen"},
    {Text::AboutRightClick, "Rechtsklick : Zwischensprung "},
    {Text::SetupTitle, "Die Spieler: "},
    {Text::SetupPlayer, "Spieler"},
    {Text::SummaryBranch, "Spitze"},
    {Text::SummaryInactive, " unbenutzt"},
    {Text::SummaryAssignedTo, " gehört "},
    {Text::SummaryRules, "Regeln:"},
    {Text::RuleShortJumps, "kurze Sprünge"},
    {Text::RuleGoalLock, "Zielsperre"},
    {Text::RuleAntiBlock, "Anti-Blockade"},
    {Text::RuleOneBranch, "eine Spitze"},
    {Text::FilePrompt, "Dateinamen eingeben"},
    {Text::FilePromptExtension, "mit der Endung .IND ..."},
    {Text::FileReserved, "Datei reserviert"},
    {Text::FileMissing, "Diese Datei gibt es nicht"},
    {Text::VictoryOf, "Sieger: "},
    {Text::OnlineTakeBackAsked, "möchte den letzten\nZug zurücknehmen.\n\nOK : einverstanden\nAbbruch : Zug bleibt"},
    {Text::OnlineWaitingForOthers, "Online-Spiel:\nwarten auf die anderen\nSpieler."},
    {Text::OnlineTakeBackAsking, "Letzten Zug zurücknehmen:\ndie anderen Spieler\nwerden gefragt."},
    {Text::OnlineLeaving, "Sie verlassen das Online-\nSpiel: die anderen spielen\nohne Sie weiter.\n\n"
                          "OK : verlassen\nAbbruch : bleiben"},
    {Text::FileErrorReport, "Ein-/Ausgabefehler %1: Datei %2"},
    {Text::OtherRulesReport, "%1: eine Partie mit %2, nicht mit %3"},
    {Text::OriginalRules, "den ursprünglichen Regeln"},
    {Text::OnlineNotBuiltIn, "dieses Programm spielt nicht online"},
    {Text::OnlineNobodyCame, "die anderen Spieler sind in %1 Sekunden nicht gekommen"},
    {Text::OnlineNothingCame, "vom Online-Spiel kam %1 Sekunden lang nichts (am Zug: %2)"},
    {Text::OnlineServerSilent, "der Server antwortet seit %1 Sekunden nicht mehr"},
    {Text::OnlineMoveNotTaken, "der Server hat den Zug in %1 Sekunden nicht angenommen"},
    {Text::OnlineSeatGameNotOn, "kein freier Platz namens »%1«: die Partie läuft nicht"},
    {Text::OnlineSeatNobodyNamed, "kein freier Platz namens »%1«: niemand dieses Namens in der Partie"},
    {Text::OnlineSeatElsewhere, "kein freier Platz namens »%1«: er gehört einem anderen Rechner"},
    {Text::OnlineSeatElsewhereWhy, "kein freier Platz namens »%1«: er gehört einem anderen Rechner (%2)"},
    {Text::OnlineSeatOtherKey, "der Schlüssel von %1 ist nicht der dieses Platzes"},
    {Text::OnlineSeatTimedOut, "kein freier Platz namens »%1«: der Server hat nicht rechtzeitig geantwortet"},
    {Text::OnlineNoSeatNamed, "kein Platz namens »%1« in dieser Partie"},
    {Text::OnlineServerRefused, "Serveradresse abgelehnt: %1 (nats://RECHNER:PORT oder tls://RECHNER:PORT)"},
    {Text::OnlineLinkRefused, "Link abgelehnt: %1 (trizelle://RECHNER:PORT/RAUM)"},
    {Text::OnlineCaRefused, "Zertifizierungsstellen-Datei --ca abgelehnt: %1"},
    {Text::OnlineCaMissing, "Zertifizierungsstellen-Datei --ca abgelehnt: %1 gibt es nicht"},
    {Text::OnlineCaNotRegular, "Zertifizierungsstellen-Datei --ca abgelehnt: %1 ist keine gewöhnliche Datei"},
    {Text::OnlineCaTooLarge, "Zertifizierungsstellen-Datei --ca abgelehnt: %1 ist zu groß"},
    {Text::OnlineCaUnreadable, "Zertifizierungsstellen-Datei --ca abgelehnt: %1 kann nicht gelesen werden"},
    {Text::OnlineNoServer, "kein Server unter %1: %2"},
    {Text::OnlineCertificateRefused, "Zertifikat des Servers unter %1 abgelehnt: %2"
                                      " (--ca DATEI: die Stellen, die es unterschrieben haben)"},
    {Text::OnlineRoomUnreadable, "die Partie kann auf %1 nicht gelesen werden: %2"},
    {Text::OnlineNotCreated, "die Partie konnte auf dem Server nicht erstellt werden"},
    {Text::OnlineNotCreatedWhy, "die Partie konnte auf dem Server nicht erstellt werden: %1"},
    {Text::OnlineNothingFromLink, "von der Partie dieses Links kam nichts"},
    {Text::OnlineNoKey, "kein Schlüssel für diese Partie"},
    {Text::OnlinePageTemplate, "die Vorlage des Spiels ist nicht die der Seite"},
    {Text::OptionNeedsValue, "die Option %1 braucht %2"},
    {Text::OptionRefusesValue, "die Option %1 nimmt %2 nicht an"},
    {Text::HelpHint, "»%1 --help« zeigt die Liste der Optionen."},
    {Text::OptionsFileLine, "%1, Zeile %2: %3"},
    {Text::NotAnOption, "»%1« ist keine Option des Spiels"},
    {Text::NotInOptionsFile, "die Option %1 gehört nicht in eine Optionsdatei"},
    {Text::TakesNoValue, "die Option %1 nimmt keinen Wert"},
    {Text::OptionsFileUnreadable, "die Optionsdatei %1 kann nicht gelesen werden"},
    {Text::OptionsFileIsFolder, "die Optionsdatei %1 ist ein Ordner"},
    {Text::OptionsFileNotRegular, "die Optionsdatei %1 ist keine gewöhnliche Datei"},
    {Text::OptionsFileTooLarge, "die Optionsdatei %1 ist größer als %2 KiB (%3 Bytes)"},
    {Text::UsageLine, "Aufruf: %1 [TAKT] [OPTION]...%2"},
    {Text::UsageAbout, "Sternhalma für 2, 3, 4 oder 6 Spieler, die sich einen Computer teilen."},
    {Text::PaceTitle, "TAKT"},
    {Text::PaceDescription, "der Takt der Maus in Millisekunden, 1 bis 32767 (500 ohne\n"
                            "Angabe, und für 0 oder ein Argument, das nicht nur aus\n"
                            "Ziffern besteht): ein gehaltener Knopf wirkt alle drei\n"
                            "Fünftel des Takts erneut. Es ist das erste Argument, das\n"
                            "keine Option ist."},
    {Text::ValueWritten, "Eine Option mit Wert lässt sich auch --option=WERT schreiben."},
    {Text::TemplateNote, "Das Spiel liest die Vorlage trizel2.ind im aktuellen Ordner und speichert\n"
                         "dort die Partien."},
    {Text::LauncherNote, "Installiert startet der Starter trizelle das Spiel im Ordner des Spielers,\n"
                         "$XDG_DATA_HOME/trizelle (sonst ~/.local/share/trizelle), legt dort die\n"
                         "Vorlage ab und nimmt die Optionen der Datei $XDG_CONFIG_HOME/trizelle/options\n"
                         "(sonst ~/.config/trizelle/options), falls es sie gibt."},
    {Text::ScriptNote, "Das Skript (Maus, Tastatur, zu schreibende Bilder) wird ganz von der\n"
                       "Standardeingabe gelesen, bevor das Spiel beginnt; der Bildschirm liegt im\n"
                       "Speicher, die Uhr ist virtuell."},
    {Text::ComputerNote, "Ein Spieler namens »Computer« (oder »Ordinateur«) in der Spielerliste\n"
                         "wird vom Computer gespielt: »Computer 1« Anfänger, »Computer 2« mittel,\n"
                         "»Computer 3« oder »Computer« stark."},
    {Text::OnlineNote, "Online: der Gastgeber startet »trizelle --online nats://HOST:PORT«, nennt\n"
                       "die Spieler wie gewohnt und gibt den angezeigten Link weiter; jeder andere\n"
                       "startet »trizelle --join LINK --seat NAME«. Der Gastgeber spielt die Plätze,\n"
                       "die er mit --seat nennt, oder den ersten, wenn er keinen nennt; jeder andere\n"
                       "Platz wartet auf den Spieler, der ihn nimmt, für die ganze Partie. Jeder\n"
                       "Spieler spielt aus einem eigenen Ordner mit trizel2.ind. Der Server besteht\n"
                       "aus zwei Programmen, die weiterlaufen:\n"
                       "  TRZ_NAME=trizelle TRZ_PORT=4222 TRZ_WS_PORT=8080 TRZ_STORE=ORDNER \\\n"
                       "  TRZ_OPERATOR_PASSWORD=... nats-server -c online/nats/server.conf\n"
                       "  TRZ_OPERATOR_PASSWORD=... trizelle-rooms --serve nats://127.0.0.1:4222\n"
                       "(TRZ_STORE: ein Ordner, in den der Server schreiben darf; trizelle-rooms\n"
                       "--help, und das README zu TLS, TRZ_TLS_CERT, TRZ_TLS_KEY und TRZ_CA_FILE)."},
    {Text::ValueName, "NAME"},
    {Text::ValueUrl, "URL"},
    {Text::ValueLink, "LINK"},
    {Text::ValueNumber, "N"},
    {Text::ValueFile, "DATEI"},
    {Text::ValueLanguage, "CODE"},
    {Text::HelpOption, "zeigt diese Hilfe und endet"},
    {Text::VersionOption, "zeigt die Version und endet"},
    {Text::HintsOption, "markiert die Löcher, die der gewählte Stein erreicht"},
    {Text::TraceOption, "markiert die Löcher, über die der letzte Zug ging"},
    {Text::PaletteOption, "Farben der Steine: standard, oder daltonien (nummeriert)"},
    {Text::ThickOption, "Auswahlring und Lochmarken dicker gezeichnet"},
    {Text::OnlineOption, "neues Online-Spiel auf nats://HOST:PORT (tls:// mit TLS)"},
    {Text::JoinOption, "tritt dem Online-Spiel dieses Links bei, trizelle://..."},
    {Text::SeatOption, "online: spielt den Platz dieses Namens (je Platz eine Option)"},
    {Text::WaitOption, "online: wartet bis zu N Sekunden auf die anderen (sonst 120)"},
    {Text::CaOption, "mit TLS: Zertifizierer des Servers (PEM), sonst des Systems"},
    {Text::OptionsOption, "liest Optionen aus NAME, eine je Zeile (höchstens 64 KiB)"},
    {Text::LanguageOption, "Sprache des Spiels: fr (Französisch, Vorgabe), en, de oder es"},
    {Text::KeyboardOption, "Spiel mit der Tastatur: Pfeile, Eingabe, Leertaste, F1 bis F6"},
    {Text::ShortJumpsOption, "kurze Sprünge: über einen Nachbarstein auf das Loch dahinter"},
    {Text::GoalLockOption, "Zielsperre: ein Stein in der Zielspitze verlässt sie nie mehr"},
    {Text::AntiBlockOption, "Anti-Blockade: volle Zielspitze mit fremdem Stein ist fertig"},
    {Text::OneBranchOption, "zu zweit: je eine Spitze (oben gegen unten) statt drei"},
    {Text::SayTurn, "%1 ist am Zug"},
    {Text::SayStep, "%1: %2 → %3"},
    {Text::SayJump, "%1: %2 → %3, Sprung über %4"},
    {Text::SaySelected, "%1: Stein %2 gewählt"},
    {Text::SayDeselected, "%1: Stein %2 abgelegt"},
    {Text::SayRefused, "%1: Klick auf %2 abgelehnt"},
    {Text::SayChainEnded, "%1: Sprünge enden auf %2"},
    {Text::SayVictory, "%1 gewinnt"},
    {Text::SayDialog, "%1 (Knöpfe: %2)"},
    {Text::SayCursorEmpty, "Loch %1, leer"},
    {Text::SayCursorPiece, "Loch %1, Stein von %2"},
}};

// Evaluated during compilation, which the constexpr table and function allow, and stops the build
// at the first index i whose entry does not carry the id numbered i. With the first two rows
// swapped, index 0 would hold MenuSave, number 1, and inOrder would return false at once. A row
// dropped from the middle moves the later ones down by one. Elements past the end of a short list
// are value-initialized, so their id is 0, MenuNewGame, which matches index 0 alone. The check
// compares ids and nothing else: wording, widths and "%1" markers are not looked at.
static_assert(inOrder(GermanTexts));
