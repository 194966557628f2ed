// The game's words in English, within the boxes the French ones fill.
#include "texts/text_table.h"

// Pairs each Text key with its English wording as a compile-time constant, so the table is ready
// before any start-up code runs. The markers %1 to %4 stand for values, and each number must mean
// the same as in the French entry, wherever the sentence puts it: "%1 wins" answers "Victoire de
// %1". Some entries lean on others: the dialogs spell out "OK" and "Cancel" as OkLabel and
// CancelLabel do, and "[PACE]" in UsageLine is the word of PaceTitle. Option names, file names and
// variables such as --seat, trizel2.ind and TRZ_STORE are typed as they stand and stay
// untranslated.
constexpr TextTable EnglishTexts{{
    {Text::MenuNewGame, "New game"},
    {Text::MenuSave, "Save"},
    {Text::MenuLoad, "Load"},
    {Text::MenuUndo, "Undo"},
    {Text::QuestionMark, "?"},
    {Text::MenuQuit, "Quit"},
    {Text::OkLabel, "OK"},
    {Text::CancelLabel, "Cancel"},
    {Text::AboutTitle, "Trizelle"},
    {Text::AboutVersion, "Mouse version "},
    {Text::AboutPlayers, "2,3,4 or 6 players"},
    {Text::AboutCredit1, "Chinese checkers to play"},
    {Text::AboutCredit2, "together, each in turn,"},
    {Text::AboutCredit3, "on one single computer."},
    {Text::AboutContact, "Contact: the Trizelle team"},
    {Text::AboutCommands, "The commands: "},
    {Text::AboutLeftClick, "left click  : Select"},
    {Text::AboutRightClick, "right click : Jump and go on "},
    {Text::SetupTitle, "The players: "},
    {Text::SetupPlayer, "Player"},
    {Text::SummaryBranch, "Branch"},
    {Text::SummaryInactive, " unused"},
    {Text::SummaryAssignedTo, " given to "},
    {Text::SummaryRules, "Rules:"},
    {Text::RuleShortJumps, "short jumps"},
    {Text::RuleGoalLock, "goal lock"},
    {Text::RuleAntiBlock, "anti-block"},
    {Text::RuleOneBranch, "one branch"},
    {Text::FilePrompt, "Enter your file name"},
    {Text::FilePromptExtension, "with the extension .IND ..."},
    {Text::FileReserved, "Reserved file"},
    {Text::FileMissing, "This file does not exist"},
    {Text::VictoryOf, "Winner: "},
    {Text::OnlineTakeBackAsked, "asks to take back\nthe last move.\n\nOK : agreed\nCancel : the move stays"},
    {Text::OnlineWaitingForOthers, "Online game:\nwaiting for the other\nplayers."},
    {Text::OnlineTakeBackAsking, "Take back the last move:\nthe other players\nare asked."},
    {Text::OnlineLeaving, "You are leaving the online\ngame: the others go on\nwithout you.\n\nOK : leave\n"
                          "Cancel : stay"},
    {Text::FileErrorReport, "Input/output error %1: file %2"},
    {Text::OtherRulesReport, "%1: a game played with %2, not with %3"},
    {Text::OriginalRules, "the original rules"},
    {Text::OnlineNotBuiltIn, "this program does not play online"},
    {Text::OnlineNobodyCame, "the other players did not come within %1 seconds"},
    {Text::OnlineNothingCame, "nothing came from the online game for %1 seconds (%2's turn)"},
    {Text::OnlineServerSilent, "the server has not answered for %1 seconds"},
    {Text::OnlineMoveNotTaken, "the server did not take the move within %1 seconds"},
    {Text::OnlineSeatGameNotOn, "no free seat named \"%1\": the game is not under way"},
    {Text::OnlineSeatNobodyNamed, "no free seat named \"%1\": nobody of that name in the game"},
    {Text::OnlineSeatElsewhere, "no free seat named \"%1\": it is another machine's"},
    {Text::OnlineSeatElsewhereWhy, "no free seat named \"%1\": it is another machine's (%2)"},
    {Text::OnlineSeatOtherKey, "the key of %1 is not this seat's"},
    {Text::OnlineSeatTimedOut, "no free seat named \"%1\": the server did not answer in time"},
    {Text::OnlineNoSeatNamed, "no seat named \"%1\" in this game"},
    {Text::OnlineServerRefused, "server address refused: %1 (nats://HOST:PORT or tls://HOST:PORT)"},
    {Text::OnlineLinkRefused, "link refused: %1 (trizelle://HOST:PORT/ROOM)"},
    {Text::OnlineCaRefused, "--ca authorities file refused: %1"},
    {Text::OnlineCaMissing, "--ca authorities file refused: %1 does not exist"},
    {Text::OnlineCaNotRegular, "--ca authorities file refused: %1 is not an ordinary file"},
    {Text::OnlineCaTooLarge, "--ca authorities file refused: %1 is too large"},
    {Text::OnlineCaUnreadable, "--ca authorities file refused: %1 cannot be read"},
    {Text::OnlineNoServer, "no server at %1: %2"},
    {Text::OnlineCertificateRefused, "the server's certificate refused at %1: %2"
                                      " (--ca FILE: the authorities that signed it)"},
    {Text::OnlineRoomUnreadable, "the game cannot be read on %1: %2"},
    {Text::OnlineNotCreated, "the game could not be created on the server"},
    {Text::OnlineNotCreatedWhy, "the game could not be created on the server: %1"},
    {Text::OnlineNothingFromLink, "nothing came from the game of this link"},
    {Text::OnlineNoKey, "no key for this game"},
    {Text::OnlinePageTemplate, "the game's template is not the page's"},
    {Text::OptionNeedsValue, "option %1 needs %2"},
    {Text::OptionRefusesValue, "option %1 does not take %2"},
    {Text::HelpHint, "\"%1 --help\" lists the options."},
    {Text::OptionsFileLine, "%1, line %2: %3"},
    {Text::NotAnOption, "\"%1\" is not an option of the game"},
    {Text::NotInOptionsFile, "option %1 has no place in an options file"},
    {Text::TakesNoValue, "option %1 takes no value"},
    {Text::OptionsFileUnreadable, "the options file %1 cannot be read"},
    {Text::OptionsFileIsFolder, "the options file %1 is a folder"},
    {Text::OptionsFileNotRegular, "the options file %1 is not a regular file"},
    {Text::OptionsFileTooLarge, "the options file %1 is larger than %2 KiB (%3 bytes)"},
    {Text::UsageLine, "Usage: %1 [PACE] [OPTION]...%2"},
    {Text::UsageAbout, "Chinese checkers for 2, 3, 4 or 6 players who share one computer."},
    {Text::PaceTitle, "PACE"},
    {Text::PaceDescription, "the pace of the mouse in milliseconds, 1 to 32767 (500 by\n"
                            "default, and for 0 or an argument that is not all digits): a\n"
                            "held button acts again every three fifths of the pace. It is\n"
                            "the first argument that is not an option."},
    {Text::ValueWritten, "An option followed by a value may also be written --option=VALUE."},
    {Text::TemplateNote, "The game reads the template trizel2.ind in the current folder and saves\n"
                         "the games there."},
    {Text::LauncherNote, "Installed, the trizelle launcher starts the game in the player's folder,\n"
                         "$XDG_DATA_HOME/trizelle (by default ~/.local/share/trizelle), where it puts\n"
                         "the template, with the options of the file $XDG_CONFIG_HOME/trizelle/options\n"
                         "(by default ~/.config/trizelle/options), if it exists."},
    {Text::ScriptNote, "The script (mouse, keyboard, pictures to write) is read whole from the\n"
                       "standard input before the game starts; the screen is in memory and the\n"
                       "clock is virtual."},
    {Text::ComputerNote, "A player named \"Computer\" (or \"Ordinateur\") in the list of players is\n"
                         "played by the computer: \"Computer 1\" beginner, \"Computer 2\" medium,\n"
                         "\"Computer 3\" or \"Computer\" strong."},
    {Text::OnlineNote, "Online: the host starts \"trizelle --online nats://HOST:PORT\", names the\n"
                       "players as usual and hands out the link shown; each of the others starts\n"
                       "\"trizelle --join LINK --seat NAME\". The host plays the seats it names with\n"
                       "--seat, or the first if it names none; each other seat waits for the player\n"
                       "who takes it, for the whole game. Each player plays from a folder of their\n"
                       "own that holds trizel2.ind. The server is two programs that keep running:\n"
                       "  TRZ_NAME=trizelle TRZ_PORT=4222 TRZ_WS_PORT=8080 TRZ_STORE=FOLDER \\\n"
                       "  TRZ_OPERATOR_PASSWORD=... nats-server -c online/nats/server.conf\n"
                       "  TRZ_OPERATOR_PASSWORD=... trizelle-rooms --serve nats://127.0.0.1:4222\n"
                       "(TRZ_STORE: a folder the server can write to; trizelle-rooms --help, and\n"
                       "the README for TLS, TRZ_TLS_CERT, TRZ_TLS_KEY and TRZ_CA_FILE)."},
    {Text::ValueName, "NAME"},
    {Text::ValueUrl, "URL"},
    {Text::ValueLink, "LINK"},
    {Text::ValueNumber, "N"},
    {Text::ValueFile, "FILE"},
    {Text::ValueLanguage, "CODE"},
    {Text::HelpOption, "shows this help and stops"},
    {Text::VersionOption, "shows the version and stops"},
    {Text::HintsOption, "marks the holes the chosen piece can reach"},
    {Text::TraceOption, "marks the holes the last move went through"},
    {Text::PaletteOption, "colours of the pieces: standard, or daltonien (numbered)"},
    {Text::ThickOption, "selection ring and hole marks drawn thicker"},
    {Text::OnlineOption, "creates an online game on nats://HOST:PORT (tls:// for TLS)"},
    {Text::JoinOption, "joins the online game of this link, trizelle://..."},
    {Text::SeatOption, "online, plays the seat of this name (one option a seat)"},
    {Text::WaitOption, "online, waits at most N seconds for the others (default 120)"},
    {Text::CaOption, "over TLS: the server's authorities (PEM), else the system's"},
    {Text::OptionsOption, "reads options from the file NAME, one a line (64 KiB at most)"},
    {Text::LanguageOption, "language of the game: fr (French, the default), en, de or es"},
    {Text::KeyboardOption, "play by keyboard: arrows, Enter, Space, F1 to F6"},
    {Text::ShortJumpsOption, "short jumps: over a neighbouring piece, onto the hole beyond"},
    {Text::GoalLockOption, "goal lock: a piece in its target branch never leaves it again"},
    {Text::AntiBlockOption, "anti-block: a target branch full, blocker included, finishes"},
    {Text::OneBranchOption, "two players: one branch each (top against bottom), not three"},
    {Text::SayTurn, "%1's turn"},
    {Text::SayStep, "%1: %2 → %3"},
    {Text::SayJump, "%1: %2 → %3, jump of %4"},
    {Text::SaySelected, "%1: piece %2 selected"},
    {Text::SayDeselected, "%1: piece %2 put down"},
    {Text::SayRefused, "%1: click refused on %2"},
    {Text::SayChainEnded, "%1: jumps ended on %2"},
    {Text::SayVictory, "%1 wins"},
    {Text::SayDialog, "%1 (buttons: %2)"},
    {Text::SayCursorEmpty, "hole %1, empty"},
    {Text::SayCursorPiece, "hole %1, piece of %2"},
}};

// Stops the build if inOrder returns false for this table, at no cost when the game runs. The call
// is given the English table alone, so agreement with the French one remains the editor's task:
// SayJump needs all of %1 to %4 in both, and limits written as words, such as 120 seconds or 64
// KiB, must change in both. Spaces inside the quotes count too: " given to " carries its own on
// both sides, and the padding in "left click  :" lines its colon up with "right click :". The
// arrow in SayStep takes three bytes in UTF-8, so that text has 11 characters but 13 bytes.
static_assert(inOrder(EnglishTexts));
