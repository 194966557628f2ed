// The name of every text the game shows or prints, the same in every language's table.
#pragma once

// Texts up to LastScreenText are drawn on the screen and given in code page 437; the others are
// printed on the standard output or error, or typed, and given in UTF-8. A "%1", "%2"... in a text
// stands for what the game puts in it; a "\n" in a dialog's text starts its next line.
enum class Text : int {
    // The menu panel: each label within its button, 15 characters.
    MenuNewGame,
    MenuSave,
    MenuLoad,
    MenuUndo,
    QuestionMark,  // the menu's "?" and the about box's title
    MenuQuit,
    // The dialogs' buttons: "OK" within 6 characters, "Annuler" within 7.
    OkLabel,
    CancelLabel,
    // The about box, lines of 31 characters (30 for the player counts).
    AboutTitle,
    AboutVersion,
    AboutPlayers,
    AboutCredit1,
    AboutCredit2,
    AboutCredit3,
    AboutContact,
    AboutCommands,
    AboutLeftClick,
    AboutRightClick,
    // The player setup dialog and its summary.
    SetupTitle,
    SetupPlayer,        // the word before the line's number; with " N :" within 13 characters
    SummaryBranch,      // the word before the branch's number
    SummaryInactive,    // what follows the number for a branch nobody plays
    SummaryAssignedTo,  // what stands between the number and the owner's name
    // Below the summary, only in a game of other rules than the game's own: the word before them,
    // then the name of each rule chosen, joined by commas over lines of 31 characters.
    SummaryRules,
    RuleShortJumps,
    RuleGoalLock,
    RuleAntiBlock,
    RuleOneBranch,
    // The file-name dialog.
    FilePrompt,
    FilePromptExtension,
    FileReserved,
    FileMissing,
    // The victory line, before the winner's name.
    VictoryOf,
    // The online dialogs, lines of 31 characters; the take-back question follows the asker's name.
    OnlineTakeBackAsked,
    OnlineWaitingForOthers,
    OnlineTakeBackAsking,
    OnlineLeaving,
    // The keys of a replay, drawn in the name line: 30 characters at most.
    ReplayHelp,
    LastScreenText = ReplayHelp,

    // The one-line report of an input or output error: %1 the number, %2 the file.
    FileErrorReport,
    // A saved game of other rules than those the game was started with: %1 the file, %2 its
    // rules, %3 the game's; the original rules, when either has them, by their own words.
    OtherRulesReport,
    OriginalRules,

    // Why an online game ends.
    OnlineNotBuiltIn,
    OnlineNobodyCame,    // %1 seconds
    OnlineNothingCame,   // %1 seconds, %2 whose turn it was
    OnlineServerSilent,  // %1 seconds
    OnlineMoveNotTaken,  // %1 seconds
    // Why a room could not be opened, joined or read.
    OnlineSeatGameNotOn,  // %1 the seat's name
    OnlineSeatNobodyNamed,
    OnlineSeatElsewhere,
    OnlineSeatElsewhereWhy,  // %2 what this machine's record says
    OnlineSeatOtherKey,  // %1 the record's file
    OnlineSeatTimedOut,
    OnlineNoSeatNamed,
    OnlineServerRefused,  // %1 the address as given
    OnlineLinkRefused,  // %1 the link as given
    OnlineCaRefused,  // %1 the --ca file
    OnlineCaMissing,
    OnlineCaNotRegular,
    OnlineCaTooLarge,
    OnlineCaUnreadable,
    OnlineNoServer,  // %1 the server, %2 what the connection said
    OnlineCertificateRefused,
    OnlineRoomUnreadable,
    OnlineNotCreated,
    OnlineNotCreatedWhy,  // %1 the server's reason
    OnlineNothingFromLink,
    OnlineNoKey,
    // The resume record: %1 its name, %2 the file that failed.
    ResumeMissing,
    ResumeLink,
    ResumeNotRegular,
    ResumeTooLarge,
    ResumeUnreadable,
    ResumeLockNotRegular,
    ResumeHeldElsewhere,
    ResumeNotLocked,
    ResumeNoReadableKey,
    ResumeKeepsNoKey,
    ResumeOtherGame,
    ResumeDamaged,
    ResumeNotCreated,
    ResumeNotWhole,
    ResumeNotPut,
    OnlinePageTemplate,  // The page's own: the game's template is not the page's.

    // The command line's mistakes: %1 the option, %2 its value or what it needs.
    OptionNeedsValue,
    OptionRefusesValue,
    HelpHint,  // %1 the program
    // The options file's: %1 the file, %2 the line's number, %3 what is wrong with it.
    OptionsFileLine,
    NotAnOption,     // %1 the line as written
    NotInOptionsFile,
    TakesNoValue,
    OptionsFileUnreadable,
    OptionsFileIsFolder,
    OptionsFileNotRegular,
    OptionsFileTooLarge,  // %2 its bound in KiB, %3 in bytes

    // Why a game record is refused, after its file and line (OptionsFileLine): every reason from
    // RecordTooLarge to RecordResignOutOfRace, which the tests go through.
    RecordTooLarge,
    RecordNoLastLineFeed,
    RecordCarriageReturn,
    RecordEndsInHeader,
    RecordNotARecord,
    RecordOtherVersion,
    RecordBadDate,
    RecordSeatNumbers,
    RecordTooManySeats,
    RecordBadName,
    RecordSeatCount,
    RecordBadComputer,
    RecordComputerSeat,
    RecordComputerLevel,
    RecordNoRules,
    RecordRulesBlank,
    RecordUnknownRules,
    RecordBadPace,
    RecordNoFirstMover,
    RecordNoRace,
    RecordRaceOrder,
    RecordNoFirstFinisher,
    RecordBadHoles,
    RecordBadHole,
    RecordBadTurn,
    RecordTurnNumbers,
    RecordPathHoles,
    RecordBadTakeBack,
    RecordBadResignation,
    RecordBadResult,
    RecordEarlyResult,
    RecordWrongWinner,
    RecordUnknownLine,
    RecordAfterResult,
    RecordTakeBackAhead,
    RecordTurnAfterEnd,
    RecordTurnOrder,
    RecordNotSeatsTurn,
    RecordNoLanding,
    RecordNoPiece,
    RecordLandsInPlace,
    RecordLandsOnPiece,
    RecordResignAfterEnd,
    RecordResignOutOfRace,

    // The usage that --help prints: %1 the program, %2 what it reads on its input.
    UsageLine,
    UsageAbout,
    PaceTitle,
    PaceDescription,
    ValueWritten,
    TemplateNote,
    LauncherNote,
    ScriptNote,
    ComputerNote,
    OnlineNote,
    // The options' values and descriptions.
    ValueName,
    ValueUrl,
    ValueLink,
    ValueNumber,
    ValueFile,
    ValueLanguage,
    HelpOption,
    VersionOption,
    HintsOption,
    TraceOption,
    PaletteOption,
    ThickOption,
    OnlineOption,
    JoinOption,
    SeatOption,
    WaitOption,
    CaOption,
    OptionsOption,
    LanguageOption,
    KeyboardOption,
    ShortJumpsOption,
    GoalLockOption,
    AntiBlockOption,
    OneBranchOption,
    JournalOption,
    ReplayOption,
    AdviceOption,
    StatisticsOption,
    // The journal's statistics: %1 games, %2 finished, %3 the average turns to finish.
    StatisticsGames,
    StatisticsWins,
    StatisticsLevels,
    // What a screen reader hears: %1 the player, %2 and %3 holes, %4 how many holes a jump spans.
    SayTurn,
    SayStep,
    SayJump,
    SaySelected,
    SayDeselected,
    SayRefused,
    SayChainEnded,
    SayVictory,
    SayDialog,       // %1 the dialog's lines, %2 its buttons
    SayCursorEmpty,  // %1 the hole under the keyboard's cursor
    SayCursorPiece,  // %1 the hole, %2 the player whose piece stands in it
    // The move list beside the picture: %1 the turn's number, %2 the player, %3 the holes of the
    // path joined by dashes; a take-back's %1 is the turn played next; a resignation's %1 the player.
    MoveListTurn,
    MoveListPass,
    MoveListTakeBack,
    MoveListResignation,
    MoveListOption,
    LastText = MoveListOption,
};

inline constexpr int TextCount = static_cast<int>(Text::LastText) + 1;

constexpr bool isScreenText(Text id) { return static_cast<int>(id) <= static_cast<int>(Text::LastScreenText); }
