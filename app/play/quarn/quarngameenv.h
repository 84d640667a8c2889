#pragma once
// QuarnGameEnv: the product's game environment. It fans the play kernel's game events out to the
// talking opponent (the comment rules and the application's Chatter), to the situation announcer
// of the 3D character and to the board's sounds and music. It is quiet while the kernel loads a
// game or the window's media pane is shown: the talking opponent stays silent then, while the
// character's parts still run where they are asked for.
#include "app/play/gameenv.h"
#include "app/play/quarn/chatterrules.h"
#include "app/play/quarn/situationannouncer.h"

class BackgroundMusic;
class Chatter;
class QuarnBoardView;
struct QuarnPlaySettings;

// What the environment reads of its play kernel; the talking opponent's rules read it too.
class QuarnGameEnvHost : public ChatterRulesHost {
public:
    virtual ~QuarnGameEnvHost() = default;
    // A game is being loaded into the kernel.
    virtual bool IsLoading() const = 0;
    // The window's media pane is shown.
    virtual bool IsMediaPaneShown() const = 0;
    // The board window; none without a window.
    virtual QuarnBoardView* GetBoardView() const = 0;
    // The user plays White (user colour 1), and White is to move in the current position.
    virtual bool IsUserWhite() const = 0;
    virtual bool IsWhiteToMove() const = 0;
    virtual const QuarnPlaySettings& GetPlayValues() const = 0;
    // The application's talking opponent and background music.
    virtual Chatter& GetChatter() = 0;
    virtual BackgroundMusic& GetMusic() = 0;
};

class QuarnGameEnv : public GameEnv {
public:
    // Situations the talking opponent takes up.
    static constexpr int kEngineDrawOffersSituation = 37;
    static constexpr int kDrawAgreedSituation = 36;
    static constexpr int kEngineResignsSituation = 38;
    static constexpr int kUserMatedSituation = 95;
    static constexpr int kEngineMatedSituation = 94;
    static constexpr int kStalemateSituation = 97;
    // Situations sent to the character.
    static constexpr int kNewGameAnnounce = 1;
    static constexpr int kCountedAnnounce = 4;
    static constexpr int kDrawDeclinedAnnounce = 5;
    static constexpr int kNoGameAnnounce = 6;
    static constexpr int kSituation28 = 28;
    static constexpr int kTurnAnnounce = 29;
    // Messages shown or given to the character.
    static constexpr int kDrawOfferMessage = 1;
    static constexpr int kDrawTextMessage = 13;
    static constexpr int kMateMessage = 75;
    static constexpr int kStalemateMessage = 76;
    static constexpr int kResultMessage = 80;
    static constexpr int kEngineResignsMessage = 1016;
    // What a silent partner's phrase leaves to the program's own texts: the user resigned, the
    // partner declined the draw.
    static constexpr int kUserResignedMessage = 2012;
    static constexpr int kDrawDeclinedMessage = 2015;
    // The running game's result code.
    static constexpr int kRunning = 3;
    // The media pane of a play window.
    static constexpr int kMediaPane = 18;

    // The environment of the kernel (not owned; it owns the environment).
    explicit QuarnGameEnv(QuarnGameEnvHost& host);

    void OnNewGame() override;
    void OnUserResigned() override;
    void OnEngineResigned() override;
    void OnDrawOffer(int agreed) override;
    void OnDrawDeclined(int flag) override;
    void OnNoGame() override;
    void OnGameResult(int result) override;
    void OnEngineSessionStart() override;
    bool OnMate() override;
    bool OnStalemate() override;
    void OnPositionUpdated() override;
    void OnCountedEvent() override;
    void OnSituation28(int value) override;
    bool CommentMove(const Move& move, const ChessPosition& position, const SString& text,
                     int engineMove) override;
    bool IsOpeningNamed() const override;
    bool NameOpening(std::int32_t eco) override;
    void CommentEvaluation(double pawns) override;
    bool HasCharacter() const override;
    bool IsDirectXBoard() const override;
    ChatterRules* GetMoveCommentRules() override { return &rules; }
    SituationAnnouncer* GetSituationAnnouncer() override { return &announcer; }
    void LoadEnglishPhrases() override;
    void LoadPhrases() override;
    // The character's speech bubble; nothing without a board window.
    void SetCharacterText(const SString& text);

private:
    bool IsQuiet() const;
    // The character's text, only when a character is present.
    void CharacterText(const SString& text);
    // Shows the text in an information box.
    static void Show(const SString& text);
    // The current phrase of the talking opponent with the program's name.
    SString PhraseText();
    // Shows the partner's phrase, or the message when the partner says nothing.
    void ShowPhraseOr(int message);

    QuarnGameEnvHost& host;
    ChatterRules rules;
    SituationAnnouncer announcer;
};
