/*
 * Keeps a shortcut for each numbered command, using the command number as index into two vectors,
 * one for the shortcuts in force and one for the defaults. The constructor fills the defaults from
 * a fixed table and copies them over; Load then replaces the shortcuts that the keyboard file
 * stores and gives commands left empty their default if it is free, and Save writes the named
 * commands back. A shortcut can be a character or a key, and one string format in the file covers
 * both. The first table constructed also registers itself as the program's table until it is
 * destroyed.
 */
#include "app/settings/keyboardcommandtable.h"

#include "app/settings/keynames.h"
#include "app/settings/rzconfig.h"

#include <charconv>
#include <new>
#include <string>

namespace {

// The group of the keyboard file that holds every shortcut.
const char* const kShortcutsGroup = "Shortcuts";

// Pairs a command number with its key in the keyboard file. The number is used unchecked as a
// vector index, so it must stay from 0 to below kEntryCount. Gaps are allowed: 22 to 24, for
// example, have no row and end up with an empty name, which the loops over commands take as "no
// command".
struct KeyboardCommandName {
    int number;
    const char* name;
};

// The command names by number; numbers missing here name no command. The stored names are the
// keys of the keyboard file and never change.
constexpr KeyboardCommandName kKeyboardCommandNames[] = {
    {0, "M_KC_NULL"},
    {1, "M_KC_QUIT"},
    {2, "M_KC_HELPABOUT"},
    {3, "M_KC_VIEWFULLSCREEN"},
    {4, "M_KC_VIEWSHORTCUTS"},
    {5, "M_KC_WINDOWTOP2DIAGONAL"},
    {6, "M_KC_WINDOWTOP2HORIZONTAL"},
    {7, "M_KC_WINDOWTOP2VERTICAL"},
    {8, "M_KC_HELPHELP"},
    {9, "M_KC_DESIGNDEFAULT"},
    {10, "M_KC_ARRANGEALLWINDOWS"},
    {11, "M_KC_DESIGNMETAL"},
    {12, "M_KC_DESIGNMARBLE"},
    {13, "M_KC_DESIGNELEGANT"},
    {14, "M_KC_DESIGNWOOD"},
    {15, "M_KC_PROCESSSTOP"},
    {16, "M_KC_CUSTOMIZE"},
    {17, "M_KC_PAGESETUP"},
    {18, "M_KC_PRINTERSETUP"},
    {19, "M_KC_SETOPTIONS"},
    {20, "M_KC_GOINTERNET"},
    {21, "M_KC_FACTORYSETTINGS"},
    {25, "M_KC_SENDPROGRAMSTATISTICS"},
    {26, "M_KC_GAMENEW"},
    {27, "M_KC_WINDOWNOTATION"},
    {28, "M_KC_EDIT_UNDO"},
    {29, "M_KC_EDITUNDOMOVE"},
    {30, "M_KC_GOTOBEGIN"},
    {31, "M_KC_GOTOEND"},
    {32, "M_KC_RETRACTMOVE"},
    {33, "M_KC_EXECMOVE"},
    {34, "M_KC_VIEWFLIPBOARD"},
    {35, "M_KC_VIEWBOARD2D"},
    {36, "M_KC_VIEWBOARD3D"},
    {37, "M_KC_GAMEMOVENOW"},
    {38, "M_KC_GAMEREPLAY"},
    {39, "M_KC_NEWPOSITION"},
    {40, "M_KC_GAMENULLMOVE"},
    {41, "M_KC_ANNODELETEALL"},
    {42, "M_KC_ANNODELETECOLOR"},
    {43, "M_KC_ANNODELETEPROGRAM"},
    {44, "M_KC_ANNODELETEMULTIMEDIA"},
    {45, "M_KC_ANNODELETECORR"},
    {46, "M_KC_ANNOPOSTTEXT"},
    {47, "M_KC_ANNOPRETEXT"},
    {48, "M_KC_ANNOSTARTLINE"},
    {49, "M_KC_DESIGNBOARD"},
    {50, "M_KC_PRINTSINGLEDIAGRAM"},
    {51, "M_KC_PRINTSINGLEGAME"},
    {52, "M_KC_PRINTSCORESHEET"},
    {53, "M_KC_EDITCOPYGAME"},
    {54, "M_KC_EDITPASTEGAME"},
    {55, "M_KC_EDITCOPYPOSITION"},
    {56, "M_KC_EDITPASTEPOSITION"},
    {57, "M_KC_LOADLAYOUT"},
    {58, "M_KC_SAVELAYOUT"},
    {59, "M_KC_SAVEGAME"},
    {60, "M_KC_SAVEGAMEAS"},
    {61, "M_KC_REPLACEGAME"},
    {62, "M_KC_EDITGAMEHEADER"},
    {63, "M_KC_DELETEVARIATION"},
    {64, "M_KC_PROMOTEVARIATION"},
    {65, "M_KC_ENDVARIATION"},
    {66, "M_KC_INSERTVARIATIONINTOGAME"},
    {67, "M_KC_EXCHANGEMOVES"},
    {68, "M_KC_PASTEENGINEVARIATIONS"},
    {69, "M_KC_PASTEENGINEMOVE"},
    {70, "M_KC_TOGGLEBOOKPANE"},
    {71, "M_KC_ADDKIBITZER"},
    {72, "M_KC_CLOSEKIBITZER"},
    {73, "M_KC_CLOSEALLKIBITZERS"},
    {74, "M_KC_TOGGLEDEFAULTKIBITZER"},
    {75, "M_KC_NEXTNOTATAB"},
    {76, "M_KC_PREVNOTATAB"},
    {77, "M_KC_SAVEPOSITION"},
    {78, "M_KC_CLASSIFYGAME"},
    {79, "M_KC_SAVEPIECEBMP"},
    {80, "M_KC_JUMPTONEXTLINE"},
    {81, "M_KC_JUMPTOPREVIOUSLINE"},
    {82, "M_KC_LAYOUTBIGNOTATION"},
    {83, "M_KC_ENGINEMANAGEMENT"},
    {84, "M_KC_LAYOUTBIGBOARD"},
    {85, "M_KC_LAYOUTBOARDONLY"},
    {86, "M_KC_LAYOUTBIGENGINE"},
    {87, "M_KC_LAYOUTBIGANALYSIS"},
    {88, "M_KC_LAYOUTTREEBROWSE"},
    {89, "M_KC_LAYOUTALLWINDOWS"},
    {90, "M_KC_LAYOUTBOARDANDCLOCK"},
    {91, "M_KC_LAYOUTMINIPROGRAM"},
    {92, "M_KC_INCREASENLINES"},
    {93, "M_KC_DECREASENLINES"},
    {94, "M_KC_SEARCH_OPTIONS"},
    {95, "M_KC_BOOKINSTALL"},
    {96, "M_KC_BOOKIMPORTGAMES"},
    {97, "M_KC_BOOKIMPORTBOOK"},
    {98, "M_KC_OPENBOOK"},
    {99, "M_KC_OPENDBWINDOW"},
    {100, "M_KC_NEWBOOK"},
    {101, "M_KC_FINDPOSITION"},
    {102, "M_KC_SHOWSYMBOLPALETTE"},
    {103, "M_KC_LAYOUTSTANDARD"},
    {104, "M_KC_LOCKENGINE"},
    {105, "M_KC_GOTOLOCK"},
    {106, "M_KC_NEXTBEST"},
    {107, "M_KC_SEARCHBETTER"},
    {108, "M_KC_SEARCHCLEARLYBETTER"},
    {109, "M_KC_ABANALYSIS"},
    {110, "M_KC_CREATEUCIENGINE"},
    {111, "M_KC_COPYLINETOBOOK"},
    {112, "M_KC_MAKETOURNAMENTMOVE"},
    {113, "M_KC_MAKENOTOURNAMENTMOVE"},
    {114, "M_KC_VIEWBOARDDIRECTX"},
    {115, "M_KC_GOTOMOVE"},
    {116, "M_KC_3DBOARDOPTIONS"},
    {117, "M_KC_TOGGLE2D3D"},
    {118, "M_KC_TOGGLEDGTBOARD"},
    {119, "M_KC_VIEWBOARDFULLSCREEN3D"},
    {120, "M_KC_ENCODER"},
    {121, "M_KC_STREAMING"},
    {122, "M_KC_OPENSTREAMING"},
    {123, "M_KC_ANNODIAGRAM"},
    {124, "M_KC_DELETEREMAININGMOVES"},
    {125, "M_KC_DELETEPREVIOUSMOVES"},
    {126, "M_KC_ANNOVARIATIONCOLOR"},
    {127, "M_KC_ENABLETRAINING"},
    {128, "M_KC_NOTASHOWMATERIAL"},
    {129, "M_KC_NOTASHOWTOOLTIPS"},
    {130, "M_KC_NOTACHOOSEFONT"},
    {131, "M_KC_NOTACLOSEWINDOW"},
    {132, "M_KC_ANALYSETHREAT"},
    {133, "M_KC_STREAMINGEDITOR"},
    {134, "M_KC_CONTROLBOARD"},
    {135, "M_KC_NOTASHOWPOSTUTOR"},
    {136, "M_KC_COPY_ANALYSIS"},
    {137, "M_KC_NEWBOARDWINDOW"},
    {138, "M_KC_TOGGLETHREATS"},
    {139, "M_KC_TOGGLECREATETHREATS"},
    {140, "M_KC_TOGGLECLOCKPANE"},
    {141, "M_KC_SETLEVELBLITZ"},
    {142, "M_KC_SETLEVELTOURNAMENT"},
    {143, "M_KC_NEWGAMEBLITZ"},
    {144, "M_KC_NEWGAMETOURNAMENT"},
    {145, "M_KC_PAUSECLOCK"},
    {146, "M_KC_SHUFFLECHESS"},
    {147, "M_KC_CHESS960"},
    {148, "M_KC_RESIGN"},
    {149, "M_KC_OFFERDRAW"},
    {150, "M_KC_TOGGLEANALYSISBOARDPANE"},
    {151, "M_KC_COACHTHREAT"},
    {152, "M_KC_COACHCOLORS"},
    {153, "M_KC_COACHSPY"},
    {154, "M_KC_TOGGLEOPPONENTPANE"},
    {155, "M_KC_PUBLISHGAME"},
    {156, "M_KC_TOGGLEPUBLISHXML"},
    {157, "M_KC_TOGGLEPUBLISHPGN"},
    {158, "M_KC_SHOWMANUALCLOCK"},
    {159, "M_KC_FETCHPGN"},
    {160, "M_KC_GIVEAWAYCHESS"},
    {161, "M_KC_OUKCHATRANG"},
    {162, "M_KC_TWINCHESS"},
    {163, "M_KC_DYNAMIC_HINTS"},
    {164, "M_KC_OPENING_HINTS"},
    {165, "M_KC_CALCULATION_TRAINING"},
    {166, "M_KC_CALC_FINISH"},
    {167, "M_KC_CALC_CHECK_LEGAL"},
    {168, "M_KC_CALC_CHECK_ENGINE"},
    {169, "M_KC_CALC_SCORE"},
    {170, "M_KC_CALC_RESET"},
    {171, "M_KC_CALC_HELP"},
    {172, "M_KC_TOGGLESESSIONCHATPANE"},
    {173, "M_KC_TOGGLESESSIONLISTWIN"},
    {174, "M_KC_TOGGLEANALYSISFOCUS"},
    {175, "M_KC_TOGGLECHATPANE"},
    {176, "M_KC_COMPAREGAMES"},
    {177, "M_KC_PLAYGAMERECONNECT"},
    {178, "M_KC_PLAYSERVERLOADINTOTHIS"},
    {179, "M_KC_PLAYSERVERSTARTGAME"},
    {180, "M_KC_PLAYSERVEROFFERABORT"},
    {181, "M_KC_PINGOPPONENT"},
    {182, "M_KC_PLAYSERVERTOGGLEENGINEPANE"},
    {183, "M_KC_CLAIMWINONDISCONNECT"},
    {184, "M_KC_OFFERTAKEBACK"},
    {185, "M_KC_NETMEETING"},
    {186, "M_KC_OFFERREMATCH"},
    {187, "M_KC_REJECTOFFER"},
    {188, "M_KC_APPLAUDEOPPONENT"},
    {189, "M_KC_EVALOPPONENT"},
    {190, "M_KC_OPPONENTINFO"},
    {191, "M_KC_RANKINFO"},
    {192, "M_KC_CLAIMEXCLUSIVEFOCUS"},
    {193, "M_KC_UNPLUGTRANSMISSION"},
    {194, "M_KC_CHEATINGANALYSIS"},
    {195, "M_KC_SENDREFRESHEDGAME"},
    {196, "M_KC_SETLIVETIME"},
    {197, "M_KC_TRANSMITPGN"},
    {198, "M_KC_ENABLECHAT"},
    {199, "M_KC_ROOMSETMOVES"},
    {200, "M_KC_APPLAUDEWHITE"},
    {201, "M_KC_APPLAUDEBLACK"},
    {202, "M_KC_PLAYERINFOWHITE"},
    {203, "M_KC_PLAYERINFOBLACK"},
    {204, "M_KC_EVALUATEWHITE"},
    {205, "M_KC_EVALUATEBLACK"},
    {206, "M_KC_SETSENDACTIONDELAY"},
    {207, "M_KC_RESTARTTOURNGAME"},
    {208, "M_KC_ADDTRANSMISSIONS"},
    {209, "M_KC_MULTIGAMETEST"},
    {210, "M_KC_MULTIMAXMINIMIZE"},
    {211, "M_KC_MULTICLOSESELECTED"},
    {212, "M_KC_SIMULCLAIMWIN"},
    {213, "M_KC_SIMULPASS"},
    {214, "M_KC_SIMULRESTARTGAME"},
    {215, "M_KC_ENABLEWAITINGLIST"},
    {216, "M_KC_CLOSEWAITINGLIST"},
    {217, "M_KC_NEXTBOARD"},
    {218, "M_KC_TOGGLESERVERPANE"},
    {219, "M_KC_TOGGLEGAMELISTPANE"},
    {220, "M_KC_TOGGLECHALLENGELIST"},
    {221, "M_KC_TOGGLELOBBYCHATPANE"},
    {222, "M_KC_RECONNECT"},
    {223, "M_KC_TOGGLEPLAYERLIST"},
    {224, "M_KC_EDITUSERDATA"},
    {225, "M_KC_EDITPASSWORD"},
    {226, "M_KC_VIEWRATING"},
    {227, "M_KC_LOBBYTEST"},
    {229, "M_KC_TOPRATINGBLITZ"},
    {230, "M_KC_TOPRATINGBULLET"},
    {231, "M_KC_TOPRATINGHYBRID"},
    {232, "M_KC_TOPRATINGSLOW"},
    {233, "M_KC_TOPRATINGENGINE"},
    {234, "M_KC_LOBBYPING"},
    {235, "M_KC_ACTIVATEAUDIOVIDEOCHAT"},
    {236, "M_KC_EDITFRIENDS"},
    {237, "M_KC_UPDATEROOMHTML"},
    {238, "M_KC_NEWBROADCAST"},
    {239, "M_KC_NEWTOURNAMENT"},
    {240, "M_KC_OPENTOURNAMENT"},
    {241, "M_KC_VIEWUSERINFO"},
    {242, "M_KC_VIEWRATINGINFO"},
    {243, "M_KC_TIMEZONECONVERTER"},
    {244, "M_KC_NEWSIMUL"},
    {245, "M_KC_OPENSIMUL"},
    {247, "M_KC_POSTMESSAGE"},
    {248, "M_KC_SHOWSERVERSTATISTICS"},
    {249, "M_KC_PAYMENTSVIEWACCOUNT"},
    {250, "M_KC_PAYMENTSFILLUPACCOUNT"},
    {251, "M_KC_PAYMENTSPAYSELECTED"},
    {252, "M_KC_BUYWITHCREDITS"},
    {253, "M_KC_PAYMENTSTERMS"},
    {254, "M_KC_SEARCHFRIENDS"},
    {255, "M_KC_SEARCHPLAYER"},
    {256, "M_KC_VOICE"},
    {257, "M_KC_ACTIVATEVOICE"},
    {258, "M_KC_FOLLOWBESTGAME"},
    {259, "M_KC_SEARCHTITLEDPLAYERS"},
    {260, "M_KC_SHOWASTROWEATHER"},
    {261, "M_KC_TOPRATINGENGINESLOW"},
    {262, "M_KC_TOPRATINGCHESS960"},
    {263, "M_KC_TOPRATINGGIVEAWAY"},
    {264, "M_KC_TOPRATINGTWINCHESS"},
    {265, "M_KC_TOPRATINGOUKCHATRANG"},
    {266, "M_KC_NEWMEDIABROADCAST"},
    {267, "M_KC_TOPAPPLAUSE"},
    {268, "M_KC_TOPMANNERS"},
    {269, "M_KC_TOPNRGAMES"},
    {270, "M_KC_TOPRATINGENGINEBULLET"},
    {271, "M_KC_NEWMULTIBROADCAST"},
    {272, "M_KC_TACTICS_FIGHT"},
    {273, "M_KC_TOGGLEEXTRACHAT"},
    {274, "M_KC_TOPRATINGTACTICS"},
    {275, "M_KC_DBNEWTEXTFILE"},
    {276, "M_KC_DBTOOLSARCHIVE"},
    {277, "M_KC_DBTOOLSPHYSICALDELETIONS"},
    {278, "M_KC_DBTOOLSINSTALL"},
    {279, "M_KC_DBTOOLSCREATESEARCHBOOSTER"},
    {280, "M_KC_DBTOOLSDELETESEARCHBOOSTER"},
    {281, "M_KC_DBTOOLSDELETEDATABASE"},
    {282, "M_KC_DBTOOLSCLASSIFYSELECTEDKEY"},
    {283, "M_KC_DBTOOLSINSTALLKEY"},
    {284, "M_KC_DBTOOLSCLASSIFYALLKEYS"},
    {285, "M_KC_DBTOOLSSETECOCODE"},
    {286, "M_KC_DBLISTSAVEGAMECMD"},
    {287, "M_KC_DBLISTREPLACEGAME"},
    {288, "M_KC_GOTOLINE"},
    {289, "M_KC_CHOOSEGAMELISTFONT"},
    {290, "M_KC_DBPRINTSELECTION"},
    {291, "M_KC_LOADSELECTEDGAMES"},
    {292, "M_KC_DBLOADNEXTGAME"},
    {293, "M_KC_DBLOADPREVIOUSGAME"},
    {294, "M_KC_TOGGLEHEADERANDMOVES"},
    {295, "M_KC_SETFULLGAMEHEADER"},
    {296, "M_KC_SETHEADERANDMOVES"},
    {297, "M_KC_SETMOVESONLY"},
    {298, "M_KC_INPUTLISTFIRSTMOVE"},
    {299, "M_KC_KEYLISTGOUPONELEVEL"},
    {300, "M_KC_GOTONEXTTOURNAMENT"},
    {301, "M_KC_DBEDITCOPY"},
    {302, "M_KC_DBEDITPASTE"},
    {303, "M_KC_DBEDITDELETE"},
    {304, "M_KC_DBEDITSELECTALL"},
    {305, "M_KC_DBTOOLSEDIT"},
    {306, "M_KC_DBTOOLSSEARCH"},
    {307, "M_KC_DBTOOLSCROSSTABLE"},
    {308, "M_KC_DBLISTOPENDATABASE"},
    {309, "M_KC_NEWDATABASE"},
    {310, "M_KC_DBNEWPOSITION"},
    {311, "M_KC_DBCLASSIFYDATABASE"},
    {312, "M_KC_CREATETEXTFILE"},
    {313, "M_KC_MAILGAMES"},
    {314, "M_KC_LOADNEXTGAME"},
    {315, "M_KC_LOADPREVIOUSGAME"},
    {316, "M_KC_NEXTTABLE"},
    {317, "M_KC_PREVTABLE"},
    {318, "M_KC_FORCEROUNDROBBIN"},
    {319, "M_KC_CLIPTABLE"},
    {320, "M_KC_FORMATTABLE"},
    {321, "M_KC_PROGRAM_NULL"},
    {322, "M_KC_EDITGAMELISTPROPERTIES"},
    {323, "M_KC_TESTPOPULATELOBBYSERVER"},
    {324, "M_KC_TESTTWOLOBBIES"},
    {325, "M_KC_TESTQUITROBOTS"},
    {326, "M_KC_TESTLOBBYMANAGER"},
    {327, "M_KC_OPENSERVERWINDOW"},
    {328, "M_KC_OPENPROGRAMWINDOW"},
    {329, "M_KC_OPENDATABASEWINDOW"},
    {330, "M_KC_BREAKCONNECTION"},
    {331, "M_KC_EDITSERVERPLAYINGMODE"},
    {332, "M_KC_SERVERADMINISTRATION"},
    {333, "M_KC_ADMINGREETING"},
    {334, "M_KC_OPENGAMES"},
    {335, "M_KC_STATISTICS"},
    {336, "M_KC_ADMINPOSTSERVERMESSAGE"},
    {338, "M_KC_ADMINMANAGEACCOUNT"},
    {339, "M_KC_ADMINRANKINFO"},
    {341, "M_KC_OPENWATCHLIST"},
    {342, "M_KC_SERVERTORTURE"},
    {343, "M_KC_OPENKIBITZGAMES"},
    {344, "M_KC_ADMINBROADCASTINFO"},
    {345, "M_KC_OPENSOLVEDTACTICS"},
    {346, "M_KC_GOTODBAPPDB"},
    {347, "M_KC_ANALYSISFULL"},
    {348, "M_KC_DBANALYSISBLUNDERCHECK"},
    {349, "M_KC_DBANALYSISCOMPARE"},
    {350, "M_KC_ACTIVATEPORTALWND"},
    {351, "M_KC_ACTIVATEGAMEWND"},
    {352, "M_KC_DBANALYSISCHEATING"},
    {353, "M_KC_APPENDGAMES"},
    {354, "M_KC_APPENDEPD"},
    {355, "M_KC_ELOVIEWLIST"},
    {356, "M_KC_ELOSTARTLIST"},
    {357, "M_KC_ELOADDTOLIST"},
    {358, "M_KC_ELOSETINGAMES"},
    {359, "M_KC_ELOERASEINGAMES"},
    {360, "M_KC_ELONEWLIST"},
    {361, "M_KC_ELOOPENLIST"},
    {362, "M_KC_TOGGLEENGINEPANE"},
    {363, "M_KC_CHANGEMAINENGINE"},
    {364, "M_KC_SETLEVELFRIEND"},
    {365, "M_KC_SETLEVELSPARRING"},
    {366, "M_KC_SETLEVELHANDICAP"},
    {367, "M_KC_SETLEVELOPTIMAL"},
    {368, "M_KC_SETLEVELFIXEDDEPTH"},
    {369, "M_KC_SETLEVELFIXEDTIME"},
    {370, "M_KC_SETINFINITEANALYSIS"},
    {371, "M_KC_TESTSUITE"},
    {372, "M_KC_ANNOTATEGAME"},
    {373, "M_KC_BLUNDERCHECKGAME"},
    {374, "M_KC_CORRESPONDENCEANALYSIS"},
    {375, "M_KC_SHOOTOUTPOSITION"},
    {376, "M_KC_COMPAREENGINES"},
    {377, "M_KC_MONTECARLO"},
    {378, "M_KC_MATESEARCH"},
    {379, "M_KC_PROGRAMMARK"},
    {380, "M_KC_NEWGAMERATED"},
    {381, "M_KC_NEWGAMEFRIEND"},
    {382, "M_KC_NEWGAMESPARRING"},
    {383, "M_KC_NEWGAMEHANDICAP"},
    {384, "M_KC_NEWHANDICAPPOSITION"},
    {385, "M_KC_NEWENGINETOURNAMENT"},
    {386, "M_KC_OPENENGINETOURNAMENT"},
    {387, "M_KC_NEWENGINEMATCH"},
    {388, "M_KC_NEWAUTO232MATCH"},
    {389, "M_KC_TOGGLEEVPROFILE"},
    {390, "M_KC_PRINTPROFILE"},
    {391, "M_KC_BOOKSETTINGS"},
    {392, "M_KC_BOOKRESETLEARN"},
    {393, "M_KC_BOOKLEARNFROMGAMES"},
    {394, "M_KC_BOOKADDPRIORITYANALYSIS"},
    {395, "M_KC_BOOKIMPORTOLDBOOK"},
    {396, "M_KC_GOTODBAPP"},
    {397, "M_KC_TESTINBOARDWIN"},
    {398, "M_KC_COACHHINT"},
    {399, "M_KC_COACHSUGGESTION"},
    {400, "M_KC_COACHWATCHING"},
    {401, "M_KC_COACHEXPLAINALL"},
    {402, "M_KC_TOGGLECHATTER"},
    {403, "M_KC_ENGINETEXTOUT"},
    {404, "M_KC_NEXTENGINEGAME"},
    {405, "M_KC_NEXTHUMANGAME"},
    {406, "M_KC_DOUBLE"},
    {407, "M_KC_JADOUBE"},
    {408, "M_KC_CANCELSERIOUS"},
    {409, "M_KC_ADJUDICATE"},
    {410, "M_KC_CROSSTABLE"},
    {411, "M_KC_USERINFO"},
    {412, "M_KC_LOADDEVICE"},
    {413, "M_KC_OPENINGTRAINING"},
    {414, "M_KC_ENDGAMETRAINING"},
    {415, "M_KC_THEMETRAINING"},
    {416, "M_KC_SWITCHOFFENGINE"},
    {418, "M_KC_OPENDEFAULTDB"},
    {419, "M_KC_CHARACTEREDITOR"},
    {420, "M_KC_ATTACKTRAINING"},
    {421, "M_KC_CHECKTRAINING"},
    {422, "M_KC_DEFENCETRAINING"},
    {423, "M_KC_REPLAY_DB"},
    {424, "M_KC_MEDIARECORDING"},
    {425, "M_KC_HELP_MANUAL"},
};

// One default shortcut. The number is an unchecked index into the defaults, like that of the
// names. A command without a row, such as 1, keeps an empty default.
struct KeyboardDefaultKey {
    int number;
    const char* keyText; // the English key text, or null for a character shortcut
    // Read only when keyText is null, so rows with a key text leave it 0. The row for command 124
    // has no text and ']', which gives a shortcut with character 93 and no key.
    char character;
};

// The default shortcuts. Several commands share a key because they belong to different kinds
// of frame windows.
constexpr KeyboardDefaultKey kKeyboardDefaultKeys[] = {
    {3, "CTRL+ALT+F", 0},
    {5, "ALT+F9", 0},
    {6, "CTRL+F9", 0},
    {7, "SHIFT+F9", 0},
    {8, "F1", 0},
    {9, "CTRL+ALT+F9", 0},
    {10, "F9", 0},
    {19, "CTRL+ALT+O", 0},
    {26, "CTRL+N", 0},
    {27, "CTRL+ALT+N", 0},
    {28, "ALT+BACKSPACE", 0},
    {34, "CTRL+F", 0},
    {35, "CTRL+ALT+2", 0},
    {36, "CTRL+ALT+3", 0},
    {37, "SPACE", 0},
    {38, "MULTIPLY", 0},
    {39, "S", 0},
    {40, "CTRL+ALT+0", 0},
    {41, "SHIFT+CTRL+Y", 0},
    {42, "CTRL+ALT+Y", 0},
    {43, "SHIFT+ALT+Y", 0},
    {46, "CTRL+A", 0},
    {47, "SHIFT+CTRL+A", 0},
    {48, "T", 0},
    {49, "SHIFT+CTRL+ALT+O", 0},
    {51, "CTRL+P", 0},
    {53, "CTRL+C", 0},
    {54, "CTRL+V", 0},
    {57, "SHIFT+CTRL+L", 0},
    {58, "SHIFT+CTRL+S", 0},
    {59, "CTRL+S", 0},
    {61, "CTRL+R", 0},
    {62, "F2", 0},
    {65, "M", 0},
    {68, "CTRL+SPACE", 0},
    {69, "SHIFT+SPACE", 0},
    {70, "F11", 0},
    {71, "CTRL+K", 0},
    {72, "SHIFT+CTRL+K", 0},
    {74, "ALT+F2", 0},
    {75, "TAB", 0},
    {76, "CTRL+TAB", 0},
    {79, "SHIFT+CTRL+ALT+X", 0},
    {82, "CTRL+2", 0},
    {84, "CTRL+1", 0},
    {85, "CTRL+5", 0},
    {86, "CTRL+3", 0},
    {87, "CTRL+4", 0},
    {88, "CTRL+7", 0},
    {89, "CTRL+8", 0},
    {90, "CTRL+6", 0},
    {91, "CTRL+9", 0},
    {92, "ADD", 0},
    {93, "SUBTRACT", 0},
    {98, "CTRL+F11", 0},
    {99, "F12", 0},
    {100, "SHIFT+CTRL+ALT+F11", 0},
    {102, "CTRL+ALT+S", 0},
    {104, "CTRL+ALT+L", 0},
    {105, "CTRL+L", 0},
    {106, "Y", 0},
    {107, "SHIFT+Y", 0},
    {108, "ALT+Y", 0},
    {112, "INSERT", 0},
    {113, "DELETE", 0},
    {114, "CTRL+ALT+X", 0},
    {115, "CTRL+G", 0},
    {120, "SHIFT+CTRL+ALT+M", 0},
    {121, "CTRL+ALT+V", 0},
    {124, nullptr, ']'},
    {125, nullptr, '['},
    {132, "X", 0},
    {140, "CTRL+ALT+C", 0},
    {141, "CTRL+Z", 0},
    {142, "CTRL+T", 0},
    {148, "CTRL+0", 0},
    {149, "CTRL+D", 0},
    {150, "CTRL+ALT+A", 0},
    {151, "SHIFT+T", 0},
    {165, "CTRL+ALT+B", 0},
    {167, "SHIFT+CTRL+ALT+L", 0},
    {168, "SHIFT+CTRL+ALT+E", 0},
    {173, "CTRL+ALT+W", 0},
    {175, "CTRL+ALT+H", 0},
    {176, "F8", 0},
    {177, "CTRL+ALT+R", 0},
    {178, "SHIFT+CTRL+G", 0},
    {181, "SHIFT+CTRL+ALT+P", 0},
    {182, "CTRL+ALT+E", 0},
    {186, "SHIFT+CTRL+ALT+R", 0},
    {187, "CTRL+ALT+D", 0},
    {188, "SHIFT+CTRL+C", 0},
    {189, "SHIFT+CTRL+E", 0},
    {190, "CTRL+I", 0},
    {193, "CTRL+U", 0},
    {194, "SHIFT+CTRL+ALT+A", 0},
    {198, "CTRL+ALT+M", 0},
    {200, "SHIFT+CTRL+W", 0},
    {201, "SHIFT+CTRL+B", 0},
    {202, "CTRL+W", 0},
    {203, "CTRL+B", 0},
    {204, "SHIFT+CTRL+ALT+W", 0},
    {205, "SHIFT+CTRL+ALT+B", 0},
    {209, "F8", 0},
    {210, "F6", 0},
    {217, "TAB", 0},
    {218, "CTRL+ALT+S", 0},
    {219, "CTRL+ALT+G", 0},
    {220, "CTRL+ALT+C", 0},
    {222, "CTRL+ALT+R", 0},
    {223, "CTRL+ALT+P", 0},
    {224, "F2", 0},
    {226, "CTRL+E", 0},
    {227, "SHIFT+CTRL+ALT+T", 0},
    {229, "SHIFT+CTRL+2", 0},
    {230, "SHIFT+CTRL+1", 0},
    {231, "SHIFT+CTRL+6", 0},
    {232, "SHIFT+CTRL+3", 0},
    {233, "SHIFT+CTRL+4", 0},
    {234, "SHIFT+CTRL+P", 0},
    {236, "CTRL+R", 0},
    {238, "CTRL+B", 0},
    {241, "CTRL+U", 0},
    {242, "SHIFT+CTRL+R", 0},
    {243, "CTRL+ALT+Z", 0},
    {247, "CTRL+ALT+M", 0},
    {248, "CTRL+S", 0},
    {249, "SHIFT+CTRL+D", 0},
    {254, "SHIFT+CTRL+F", 0},
    {255, "SHIFT+CTRL+ALT+F", 0},
    {258, "F10", 0},
    {259, "CTRL+G", 0},
    {261, "SHIFT+CTRL+5", 0},
    {262, "SHIFT+CTRL+7", 0},
    {263, "SHIFT+CTRL+8", 0},
    {264, "SHIFT+CTRL+9", 0},
    {265, "SHIFT+CTRL+0", 0},
    {271, "SHIFT+CTRL+B", 0},
    {276, "CTRL+Z", 0},
    {281, "SHIFT+DELETE", 0},
    {288, "CTRL+G", 0},
    {291, "RETURN", 0},
    {292, "F10", 0},
    {293, "CTRL+F10", 0},
    {294, "ALT+Q", 0},
    {298, "CTRL+J", 0},
    {299, "F3", 0},
    {300, "SHIFT+CTRL+ALT+T", 0},
    {301, "CTRL+C", 0},
    {302, "CTRL+V", 0},
    {303, "DELETE", 0},
    {304, "CTRL+A", 0},
    {305, "F2", 0},
    {306, "CTRL+F", 0},
    {307, "T", 0},
    {308, "CTRL+O", 0},
    {309, "CTRL+X", 0},
    {314, "F10", 0},
    {315, "CTRL+F10", 0},
    {316, "N", 0},
    {317, "P", 0},
    {318, "R", 0},
    {319, "C", 0},
    {320, "F", 0},
    {323, "ALT+3", 0},
    {324, "ALT+2", 0},
    {326, "CTRL+ALT+T", 0},
    {327, "RETURN", 0},
    {328, "SPACE", 0},
    {329, "F12", 0},
    {331, "CTRL+M", 0},
    {334, "CTRL+L", 0},
    {343, "CTRL+K", 0},
    {347, "ALT+Y", 0},
    {351, "F12", 0},
    {355, "SHIFT+CTRL+V", 0},
    {362, "CTRL+ALT+E", 0},
    {363, "F3", 0},
    {366, "CTRL+H", 0},
    {371, "SHIFT+CTRL+ALT+S", 0},
    {372, "CTRL+Y", 0},
    {373, "SHIFT+CTRL+B", 0},
    {374, "SHIFT+CTRL+T", 0},
    {376, "SHIFT+ALT+C", 0},
    {378, "CTRL+M", 0},
    {380, "SHIFT+CTRL+R", 0},
    {381, "SHIFT+F", 0},
    {382, "SHIFT+S", 0},
    {383, "SHIFT+H", 0},
    {384, "SHIFT+CTRL+H", 0},
    {386, "SHIFT+CTRL+O", 0},
    {387, "CTRL+E", 0},
    {388, "CTRL+ALT+J", 0},
    {389, "CTRL+ALT+P", 0},
    {391, "F4", 0},
    {397, "SHIFT+CTRL+ALT+Y", 0},
    {399, nullptr, '?'},
    {401, "CTRL+ALT+Z", 0},
    {402, "CTRL+ALT+T", 0},
    {416, "SHIFT+CTRL+M", 0},
    {423, "SHIFT+CTRL+D", 0},
};

// The first comma-separated token as a decimal number; 0 when it is not one.
std::int32_t StoredCharacter(const std::string& token) {
    std::int32_t value = 0;
    // The parse starts at the first character and stops at the first that is no digit: "65" and
    // "65x" both give 65, while " 65" and an empty token fail because from_chars skips no blanks.
    // A leading minus is accepted.
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    (void)end;
    // A number too large for 32 bits counts as an error as well. The 0 returned then means "no
    // character", which sends the caller on to the key text if there is one.
    return error == std::errc() ? value : 0;
}

// One stored value: "<character>" or "<character>,<key text>".
ShortcutKey ParseStoredShortcut(const std::string& value, const KeyNames& names) {
    const std::size_t comma = value.find(',');
    // Without a comma, find answers npos and substr takes the whole value, so a plain "93" needs
    // no case of its own.
    const std::string first = value.substr(0, comma);
    const std::int32_t character = StoredCharacter(first);
    // A character other than 0 wins, and text after the comma is then ignored. So "93" gives the
    // character ']', "93,F2" gives the same, and "0" gives an empty shortcut; only a value such as
    // "0,CTRL+N" goes on to the key text.
    if (character != 0 || comma == std::string::npos)
        return ShortcutKey(0, character);
    // The comma was found, so comma + 1 is at most the length and substr cannot throw; a value
    // that ends in the comma gives an empty text.
    std::string second = value.substr(comma + 1);
    // Anything from a second comma on is dropped: "0,F2,x" yields "F2".
    second = second.substr(0, second.find(','));
    return names.TextToKey(SString(second.c_str()));
}

// Builds the form that ParseStoredShortcut reads. The character number is written even when it is
// 0, because the reader expects it before the comma: CTRL+N is stored as "0,CTRL+N", the character
// ']' as "93" and an empty shortcut as "0".
SString StoredShortcut(const ShortcutKey& shortcut, const KeyNames& names) {
    std::string value = std::to_string(shortcut.character);
    if (shortcut.HasKey()) {
        value += ',';
        value += names.KeyToText(shortcut).GetStr();
    }
    return SString(value.c_str());
}

// The table that GetKeyboardCommandTable answers. It is a plain pointer, not an owner: a table
// enters itself on construction and removes itself on destruction.
KeyboardCommandTable* programTable = nullptr;

} // namespace

// Answers null before the first table exists and after the registered one is gone, so callers must
// check the result.
KeyboardCommandTable* GetKeyboardCommandTable() {
    return programTable;
}

// Only the registered table clears the pointer, so destroying a second, temporary table leaves the
// program's table in place. A surviving second table does not move up; the next table constructed
// takes the free place.
KeyboardCommandTable::~KeyboardCommandTable() {
    if (programTable == this)
        programTable = nullptr;
}

// Ends with a usable object even when memory runs out for the vectors: the table is then empty,
// but it may still be the registered one.
KeyboardCommandTable::KeyboardCommandTable() {
    if (programTable == nullptr)
        programTable = this;
    try {
        // Both vectors get the full size before anything is filled in, since FillDefaultKeys
        // writes by index and does not grow them.
        current_.resize(kEntryCount);
        defaults_.resize(kEntryCount);
    } catch (const std::bad_alloc&) {
        // The second resize can fail after the first succeeded. Clearing both keeps their lengths
        // equal, which GetKey and GetDefaultKey rely on: they test the same count but index
        // different vectors.
        current_.clear();
        defaults_.clear();
        return;
    }
    FillDefaultKeys();
    // Must come after the filling. From here on each command has its default until a load or
    // SetKey changes it, so a program without a keyboard file works with the defaults.
    current_ = defaults_;
}

const std::vector<SString>& KeyboardCommandTable::FillCommandNames() {
    // Built by the first call and shared by all tables after that. The language guarantees that
    // concurrent first calls build it only once, and the reference returned stays valid until the
    // program's static objects are destroyed.
    static const std::vector<SString> names = [] {
        // Starts with kEntryCount empty strings, so the numbers without a row keep an empty name.
        std::vector<SString> table(kEntryCount);
        for (const KeyboardCommandName& entry : kKeyboardCommandNames)
            table[entry.number] = SString(entry.name);
        return table;
    }();
    return names;
}

SString KeyboardCommandTable::GetCommandName(int number) {
    // A number outside the table and one in a gap give the same answer, an empty name, so callers
    // have one test for "no such command".
    if (number < 0 || number >= kEntryCount)
        return SString();
    return FillCommandNames()[number];
}

// Needs defaults_ at its full size. Keys are not checked for duplicates here, because several
// commands may share one: F2 is the default of commands 62, 224 and 305.
void KeyboardCommandTable::FillDefaultKeys() {
    const KeyNames names;
    for (const KeyboardDefaultKey& entry : kKeyboardDefaultKeys) {
        // The key text decides the form: command 26 has "CTRL+N", which KeyNames turns into a key,
        // while command 399 has none and gets the character '?'.
        defaults_[entry.number] = entry.keyText ? names.TextToKey(SString(entry.keyText))
                                                : ShortcutKey(0, entry.character);
    }
}

// An empty shortcut stands for a number outside the table, and so for every number when the table
// is empty.
ShortcutKey KeyboardCommandTable::GetKey(int number) const {
    if (number < 0 || number >= GetCount())
        return ShortcutKey();
    return current_[number];
}

ShortcutKey KeyboardCommandTable::GetDefaultKey(int number) const {
    if (number < 0 || number >= GetCount())
        return ShortcutKey();
    return defaults_[number];
}

// A number outside the table is ignored without a sign to the caller. Nothing here looks for
// another command with the same shortcut; IsKeyUsed and IsCharUsed answer that. A number without a
// command name is accepted, but Save does not write it.
void KeyboardCommandTable::SetKey(int number, const ShortcutKey& shortcut) {
    if (number >= 0 && number < GetCount())
        current_[number] = shortcut;
}

// Changes only the memory; the keyboard file keeps the old shortcuts until Save is called.
void KeyboardCommandTable::ResetToDefaults() {
    current_ = defaults_;
}

void KeyboardCommandTable::SetDefaults() {
    Trace("reset", "KeyboardCommandTable");
    ResetToDefaults();
}

// Looks through the shortcuts in force, not the defaults, and compares key codes alone, so a
// character in either shortcut plays no part. A match with any command counts, even one that
// belongs to another kind of window.
bool KeyboardCommandTable::IsKeyUsed(const ShortcutKey& shortcut) const {
    if (!shortcut.HasKey())
        return false;
    for (const ShortcutKey& entry : current_) {
        if (entry.HasKey() && entry.keyCode == shortcut.keyCode)
            return true;
    }
    return false;
}

// Expects a character other than 0: entries without a character hold 0, so asking for 0 would find
// one of them. GiveFreeDefaults tests for 0 before it calls this.
bool KeyboardCommandTable::IsCharUsed(std::int32_t character) const {
    for (const ShortcutKey& entry : current_) {
        if (entry.character == character)
            return true;
    }
    return false;
}

// Lays the file over the shortcuts already in the table and does not reset them first. To get just
// what a file says, with defaults for the rest, call it on a new table or after ResetToDefaults.
void KeyboardCommandTable::Load(const DirEntry& path) {
    Trace("load", "KeyboardCommandTable");
    // A table left empty by the constructor has no entries to index, so the loop below must not
    // run.
    if (GetCount() == 0)
        return;
    try {
        const std::vector<SString>& commandNames = FillCommandNames();
        const KeyNames names;
        RZConfig config(path);
        // A store working from its fallback is read even if the group cannot be opened. Otherwise
        // the loop is skipped and the table keeps what it had.
        if (config.OpenGroup(SString(kShortcutsGroup)) || config.IsFallback()) {
            // Starts at 1 because command 0 is the null command, which is neither loaded nor
            // saved.
            for (int number = 1; number <= kLastCommand; ++number) {
                if (commandNames[number].Len() == 0)
                    continue;
                SString value;
                // A command for which the file has no value keeps its present shortcut, so a file
                // written before a command existed leaves that command's default in force.
                if (!config.ReadString(commandNames[number], value) || !value)
                    continue;
                // Replaces the whole entry, character and key together, so a stored "0" empties a
                // command that had a default.
                current_[number] =
                    ParseStoredShortcut(std::string(value.GetStr(), value.Len()), names);
            }
        }
        // Has to wait until the loop is done: a default is free only when no command holds it, and
        // commands with higher numbers may still take it. If the file empties command 26 and gives
        // CTRL+N to command 27, command 26 must not get its CTRL+N back. An exception above skips
        // this step as well.
        GiveFreeDefaults();
    } catch (...) {
        // A damaged or unreadable keyboard file keeps the shortcuts read so far.
    }
}

// Gives each named command without a shortcut its default, unless another command already uses it.
// Commands with any shortcut are left alone, so nothing read from the file is overwritten.
void KeyboardCommandTable::GiveFreeDefaults() {
    const std::vector<SString>& commandNames = FillCommandNames();
    // The order matters, because each default given out counts as used for the commands after it.
    // Commands 176 and 209 both have F8 as default: if both are empty and no other command holds
    // F8, 176 gets it and 209 stays empty.
    for (int number = 1; number <= kLastCommand; ++number) {
        if (commandNames[number].Len() == 0 || !current_[number].IsEmpty())
            continue;
        const ShortcutKey& fallback = defaults_[number];
        // The character tells the two kinds of default apart: 0 means that the default is a key,
        // or that there is none.
        if (fallback.character == 0) {
            // A command without a default fails the first test and stays empty. The key code alone
            // is copied, which is enough since the entry was empty and has no character.
            if (fallback.HasKey() && !IsKeyUsed(fallback))
                current_[number].keyCode = fallback.keyCode;
        } else if (!IsCharUsed(fallback.character)) {
            // Command 124, for example, gets ']' back if no other command has character 93.
            current_[number].character = fallback.character;
        }
    }
}

// Writes the shortcuts in force, whether they are defaults or not. A later change to the default
// table therefore does not reach commands whose shortcut is already in a user's file.
void KeyboardCommandTable::Save(const DirEntry& path) {
    Trace("save", "KeyboardCommandTable");
    // An empty table must not get as far as ResetGroup, which would discard the stored shortcuts
    // with nothing to put in their place.
    if (GetCount() == 0)
        return;
    try {
        const std::vector<SString>& commandNames = FillCommandNames();
        const KeyNames names;
        RZConfig config(path);
        // Drops the group's old keys, including any whose command name is no longer in the table,
        // and leaves the group ready for the writes below.
        config.ResetGroup(SString(kShortcutsGroup));
        for (int number = 1; number <= kLastCommand; ++number) {
            // Numbers in the gaps have no name and so no key to write under. Named commands
            // without a shortcut are written as "0".
            if (commandNames[number].Len() != 0)
                config.WriteString(commandNames[number], StoredShortcut(current_[number], names));
        }
        // Called inside the try, so that an exception raised while the file is written is caught
        // here and does not reach the caller.
        config.Flush();
    } catch (...) {
        // The keyboard file stays as it was; the next start reads the shortcuts from it.
    }
}
