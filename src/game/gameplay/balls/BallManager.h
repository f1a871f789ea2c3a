#pragma once

#include "game/frame/Singleton.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/gameplay/tables/TableData_Ball.h"

namespace zq {

class ArrowLiner;
class Ball;
class BounceCopyBall;
class Widget;

/// The pace of the launches.
enum class BallShootType { NORMAL, MIDDLE_ACCEL, ACCEL, GAME_END };

/// What a game scene lends to `BallManager`, which outlives it.
struct ShooterObjects {
    Ref<Ball> ballSample;
    Ref<BounceCopyBall> bcballSample;
    /// The parent of all balls and of nothing else.
    Ref<SceneObject> ballTransform;
    Ref<Label> ballCountLabel;
    /// Kept at the launch point and turned to the aim.
    Ref<SceneObject> ShootArrow;
    Ref<ArrowLiner> ArrowMaker;
    /// As wide as the screen.
    Ref<Widget> screenWidget;
    Ref<SceneObject> continuePopup;
    Ref<SceneObject> m_buttons;
};

/// The player's side of a turn: the aim, the stream of balls and its return; and the turn state that the whole game
/// scene goes by. Points are in the ball parent's space.
class BallManager final : public Singleton<BallManager>, public ShooterObjects {
public:
    using GameMode = BlockManager::GameMode;
    /// Which press area began an aim: the field or the shooting bar.
    enum class ClickType { NONE, MAIN, GOLDEN, ADBALLOON };

    /// A map with no more balls than this is played with plain balls only, and has no stars.
    static constexpr int kBeginnerBalls = 30;
    static constexpr int pvpBallLimit = 150;
    static constexpr float normalBallSize = 20;

    TurnState GameState() const { return gameState; }
    /// A plain assignment: it recalls no ball.
    void SetGameState(TurnState state) { gameState = state; }

    // ---- Aiming (BallManager_Aim.cpp).

    /// Points the shot from the waiting ball at the pointer.
    Routine ScreenDragCorouine();
    /// Leans the shot by the pointer's distance from the middle of the screen. The state stays `WAIT`.
    Routine BarDragCoroutine();
    /// Whether a raw angle still keeps a touch aim alive.
    static bool CheckAngleLimit(float degrees);

    // ---- The shot (BallManager_Shot.cpp).

    BallShootType ShootType() const { return _shootType; }
    void SetShootType(BallShootType type);
    void SaveLastShootType() { _lastShootType = _shootType; }
    void ShootTypeRecover();
    // The balls in flight, except copies.
    void AccelRunningBalls(float factor);
    void UnAccelRunningBalls(float divisor) { AccelRunningBalls(1 / divisor); }

    /// True until the shot is over.
    bool BallRunningCheck() const;
    bool EndCheck() const { return !BallRunningCheck(); }
    int BallsInFlight() const { return static_cast<int>(activeBalls.size()); }
    /// False until a game has been started in this scene.
    bool HasBalls() const { return !ShownBalls().empty(); }

    // What balls and items report.
    void DownTrigger(Ball& ball);
    void DownCallback(Ball& ball);
    void CopyDownTrigger(Ball& ball);
    /// Takes a ball out of the shot at once.
    void SkipBall(Ball& ball);
    void MakeCopyBall(Ball& original);

    /// Ends the turn, once for each shot.
    void NextTurn();
    /// Calls the balls back, during a shot or under a popup.
    void ReturnAllBall(bool endsTurn);
    void StopAllBall();
    void PlayAllBall();
    /// No more balls leave, whatever is left of the shot.
    void StopLaunching();
    void SaveForcedPower() const;
    void LoadStartPoint();

    // ---- The sets of balls (BallManager_Sets.cpp).

    /// Takes in a ball that was bought during the game.
    void RefreshInvenBalls();
    /// Hides all balls but the first to be shot, and puts that at the launch point.
    void ActiveBallOnTop();
    void SetFirstBallAtStartPoint() { ActiveBallOnTop(); }
    void BallCountLabelRefresh(int count);

    // The double item: the coming shot fires a copy of every ball.
    void ApplyDoubleBalls();
    void ReleaseDoubleBalls();
    bool GetMultiplyUsed(GameMode mode) const;
    void SetMultiplyUsed(GameMode mode, bool used);
    void MultiplyOff();

    // ---- Games (BallManager_Game.cpp).

    void GameStart();
    void GameStart_PVP();
    /// A new classic game in the same scene.
    void MakeNewGame();
    /// That stage in the same scene.
    void MakeNewGame(int stage);
    void Retry();
    /// The continue, if one is left.
    void ReAttak();
    /// A block has reached the end line.
    void GameOver();
    void EndGame();
    void Send_Death_Stage();
    void SaveUserdata(UserData& snapshot);
    void LoadUserdata(const UserData& snapshot);
    /// Back to the plain balls that the stored board goes with, so that an undo takes back what its adders gave.
    void LoadBallCount() { normalBallCount = m_storedBallCount; }

    ClickType nowTouch = ClickType::NONE;
    /// Degrees to the left of straight up.
    float nowAngle = 0;
    /// The same from -1 to 1.
    float goldenAngle = 0;
    Vec2 forcedPower{0};
    /// Where the next turn starts, and where this one did.
    Vec2 shootPoint{0};
    Vec2 realshootPoint{0};
    /// Launches and rolls wait.
    bool shootFreeze = false;
    bool calledTurnEnd = false;
    /// The balls that are not down yet, as the opponent is told.
    int ballCountInField = 0;

    /// Row 0 of the ball table.
    TableData_Ball normalBall;
    /// How many plain balls the next turn has.
    int normalBallCount = 0;
    std::vector<Ref<Ball>> normalBalls;
    /// One for each ball that the player owns. They are shot first.
    std::vector<Ref<Ball>> invenBalls;
    /// The copies that copy items have made in this shot.
    std::vector<Ref<Ball>> dividedBalls;
    bool doubleBall = false;

private:
    /// One ball's place in the stream.
    struct Launch {
        Ref<Ball> ball;
        /// Absent for a plain ball.
        std::optional<TableData_Ball> kind;
    };

    void ShowAim(float degrees);
    void Shoot();
    void EndAim();
    Vec2 WaitingBallOnScreen() const;

    std::vector<Launch> PlanShot() const;
    Routine ShootRoutine(std::vector<Launch> launches);
    void ShowWaiting(const Launch& launch) const;
    void ShootBall(const Launch& launch);
    void AddActiveBall(Ball& ball);
    void EndTurnIfOver();
    void CountBallsInField();
    std::vector<Ball*> BallsInSets() const;
    std::vector<Ref<Ball>> ShownBalls() const;

    Ball& NewBall(std::vector<Ref<Ball>>& set, const std::string& prefix);
    void Dress(Ball& ball, const TableData_Ball& kind) const;
    void CreateBalls(int plain, int owned);
    /// New sets for a new game, with the owned balls where the game uses them.
    void InitBallCount(int plain);
    void HideBalls();
    void RefreshBallCount();
    void DropDoubleBalls();
    bool UsesOwnedBalls() const;

    void GameStart1();
    void BeginRestart();
    void SetLaunchPoint(float x);
    void DealMapBalls();

    TurnState gameState = TurnState::WAIT;
    BallShootType _shootType = BallShootType::NORMAL;
    BallShootType _lastShootType = BallShootType::NORMAL;
    /// Multiplies the launch force.
    float BallSpeed = 1;
    /// The last release that lay within the limits of the aim. It is kept from aim to aim.
    Vec2 mouseEnd{0};

    RoutineHandle m_launching;
    /// `normalBallCount` when the board was last stored, or when a game began.
    int m_storedBallCount = 0;
    /// Balls of this shot that have yet to leave.
    int ballCount = 0;
    /// A ball has come down, and marks the next launch point.
    bool firstDown = false;
    /// In flight, oldest first.
    std::vector<Ref<Ball>> activeBalls;

    /// The rows of the owned balls, in shooting order.
    std::vector<TableData_Ball> invenBallDatas;
    // The double item's copies, kept for its next use.
    std::vector<Ref<Ball>> normalBallsBuffer;
    std::vector<Ref<Ball>> invenBallsBuffer;
    bool saveMultipied_pvp = false;
};

/// Lends the scene's objects to `BallManager`.
class BallSupport final : public Behaviour, public ShooterObjects {
public:
    static void Describe(Schema<BallSupport>& schema);

    bool inited = false;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace zq
