/*
 * Drives whole matches in the loaded scene through GoogleTest: a test starts a board with Play,
 * touches it with Tap or Input, advances time with Frames, then reads the board's state, its scene
 * objects, the log or the sound history. Baskets, bonuses and level ends are mostly triggered by
 * direct calls on the controllers, with the ball held kinematic so that a stray drain cannot end
 * the level first. Three parameterized suites run one script over a table of boards or moments:
 * the wait before play, the sounds heard and the shape of the nets. Waits are counted in frames,
 * and the slide test's figures make one frame 0.01 s. Controllers are reached through static
 * instances, so a board must have been started before they are used.
 */
#include "app/EngineSetup.h"
#include "tests/board/BoardPeer.h"
#include "board/BallController.h"
#include "board/BasketController.h"
#include "board/BonusController.h"
#include "board/BonusTimerManager.h"
#include "engine/Animator.h"
#include "engine/Cloth.h"
#include "board/BoardController.h"
#include "board/FlipperController.h"
#include "board/ObjectCollector.h"
#include "menus/MenuController.h"
#include "platform/Audio.h"
#include "platform/Renderer.h"
#include "platform/RigidBody2D.h"
#include "store/StoreItems.h"
#include "tests/board/SceneBoardFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// The board in the game's own "MainScene", as the player gets it: the scene
// values the board reads are all there and lead to the same ends.
class BoardSceneTest : public SceneBoardFixture {
protected:
    // Dereferences the static instance, so it is valid only once a scene holding the menu has been
    // loaded.
    MenuController& menu() const { return *MenuController::instance; }
    // True only if the reference is set and the object and all its parents are active, so a popup
    // switched on under a hidden parent does not count as shown.
    bool Shown(const Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }
};

TEST_F(BoardSceneTest, BasketsThroughTheHoopsInPlayWinARegularLevel)
{
    // Regular level 7 needs 4 baskets, which the checks on the target score and on the 4 counters
    // confirm before the loop relies on it.
    Play(GameMode::regular, 7);
    Tap();
    ASSERT_TRUE(board().state().gameInProgress);
    // Held still above the flippers, so that it is not lost meanwhile.
    board().state().balls.at(0)->GetComponent<RigidBody2D>()->SetKinematic(true);
    ASSERT_EQ(board().state().targetScore, 4);
    ASSERT_EQ(board().state().counters.size(), 4u);
    // A basket takes 1 s, or 100 frames, to be replaced by the other one, so each round waits that
    // long first. The side in play is read afresh every time because RegisterBasket switches it at
    // once, as the last check of the round shows.
    for (int basket = 0; basket < 4; ++basket) {
        Frames(100);
        ASSERT_TRUE(board().state().gameInProgress) << basket << " y " << board().state().balls.at(0)->position().y;
        Side side = board().state().basketSide;
        BasketController* inPlay = side == Side::left ? board().settings.leftBasket.get() : board().settings.rightBasket.get();
        ASSERT_NE(inPlay, nullptr);
        inPlay->RegisterBasket();
        EXPECT_EQ(board().state().score, basket + 1);
        EXPECT_NE(board().state().basketSide, side);
    }
    // The popup, the gems and the step from level 7 to 8 follow the last basket with a delay, so
    // 1.2 s pass before they are checked.
    Frames(120);
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(controller().totalGemCount, 12);
    EXPECT_EQ(controller().currentLevel, 8);
}

// After a basket the one in play waits 0.3 s and slides out in 0.4 s; the
// other one, already at its new height, waits 0.6 s and slides in in 0.4 s.
TEST_F(BoardSceneTest, AScoredBasketSlidesOutAndTheOtherSlidesIn)
{
    Play(GameMode::regular, 7);
    Tap();
    board().state().balls.at(0)->GetComponent<RigidBody2D>()->SetKinematic(true);
    Frames(100);
    // Must be read before RegisterBasket, which changes basketSide; read afterwards, the leaving
    // and the coming basket would be swapped.
    bool left = board().state().basketSide == Side::left;
    BasketController& leaving = left ? *board().settings.leftBasket : *board().settings.rightBasket;
    BasketController& coming = left ? *board().settings.rightBasket : *board().settings.leftBasket;
    // Fraction of the slide covered, 0 at the start and 1 at the end. From x 2 to x 6, a basket at
    // x 3 gives (3 - 2) / (6 - 2) = 0.25. The sign cancels out, so the same formula serves both
    // baskets, whichever way they move.
    auto way = [](const BasketController& basket, float from, float to) {
        return (basket.gameObject().localPosition.x - from) / (to - from);
    };
    ASSERT_FLOAT_EQ(way(leaving, leaving.xCoord_front, leaving.xCoord_back), 0);
    leaving.RegisterBasket();
    EXPECT_TRUE(leaving.isPullingBack);
    // 25 frames are 0.25 s, still inside the 0.3 s wait, so the basket has not moved yet.
    Frames(25);
    EXPECT_FLOAT_EQ(way(leaving, leaving.xCoord_front, leaving.xCoord_back), 0);
    // At 0.5 s the leaving basket has slid for 0.2 of its 0.4 s, hence 0.5. One frame moves it by
    // 0.01 / 0.4 = 0.025, so the tolerance of 0.03 forgives a single frame of difference.
    Frames(25);
    EXPECT_NEAR(way(leaving, leaving.xCoord_front, leaving.xCoord_back), 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(way(coming, coming.xCoord_back, coming.xCoord_front), 0);
    // At 0.75 s the leaving basket has been out since 0.7 s, while the coming one has slid for
    // 0.15 of its 0.4 s, which is 0.375.
    Frames(25);
    EXPECT_FLOAT_EQ(way(leaving, leaving.xCoord_front, leaving.xCoord_back), 1);
    EXPECT_FALSE(leaving.isPullingBack);
    EXPECT_NEAR(way(coming, coming.xCoord_back, coming.xCoord_front), 0.375f, 0.03f);
    // This brings the time to 1.05 s, just past the 1 s at which the coming basket arrives.
    Frames(30);
    EXPECT_FLOAT_EQ(way(coming, coming.xCoord_back, coming.xCoord_front), 1);
}

TEST_F(BoardSceneTest, TakingEveryDiamondOfTheLayoutEndsTheDiamondLevel)
{
    Play(GameMode::diamond, 7);
    // Lets 2.6 s go by so that the task shown first is over; a touch during it would not start
    // play.
    Frames(260);
    Tap();
    ASSERT_TRUE(board().state().gameInProgress);
    auto diamonds = board().settings.diamondLevel->GetComponentsInChildren<ObjectCollector>(true);
    ASSERT_FALSE(diamonds.empty());
    // Every diamond is either still to be collected or already counted, so the sum holds even if
    // the ball has touched one since the tap.
    EXPECT_EQ(board().state().collectableObjects.size() + board().state().collectedObjectCount, diamonds.size());
    ASSERT_FALSE(board().state().balls.empty());
    // Calls the trigger handler directly with the ball, without flying it there. Diamonds taken
    // earlier are in this list too, and the exact total expected below means that none may count
    // twice.
    for (ObjectCollector* diamond : diamonds)
        diamond->OnTriggerEnter(*board().state().balls.at(0));
    Frames(150);
    int total = static_cast<int>(diamonds.size());
    EXPECT_EQ(board().state().collectedObjectCount, total);
    EXPECT_TRUE(Shown(menu().settings.diamondLevelPopup));
    EXPECT_EQ(controller().totalGemCount, 3 * total);
}

// Before play begins touches do nothing (a task shows) or the player has not
// touched yet; meanwhile the ball waits at its start, out of everything's way.
struct WaitBeforePlay {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    GameMode mode;
    int level;
    // Selects the challenge when the mode is challenge, for example 2 for the timed one; the rows
    // for other modes pass 0.
    int challenge;
    // The tap that starts the level comes first (it starts the boss task).
    bool tapFirst;
};

// Runs the wait test once for each row of the table, on top of the scene helpers.
class BallBeforePlay : public BoardSceneTest, public testing::WithParamInterface<WaitBeforePlay> {};

TEST_P(BallBeforePlay, WaitsAtItsStartUntilPlayBeginsThenDrops)
{
    const WaitBeforePlay& wait = GetParam();
    Play(wait.mode, wait.level, wait.challenge);
    // For the boss level the tap starts the task and not the play, which is why gameInProgress is
    // still false right after it.
    if (wait.tapFirst)
        Tap();
    ASSERT_FALSE(board().state().gameInProgress);
    GameObject* ball = board().state().balls.at(0).get();
    Vec3 start = board().settings.ballStartTransform->position();
    // 280 frames are 2.8 s, just short of the 3 s a boss level waits after the first touch. The 40
    // frames run further down bring it to 3.2 s, so play has begun by then; the other rows get
    // their starting tap in between.
    Frames(280);
    ASSERT_FALSE(board().state().playBegun);
    EXPECT_NEAR(ball->position().y, start.y, 0.01f) << "it does not drain meanwhile";
    EXPECT_NEAR(ball->position().x, start.x, 0.01f);
    EXPECT_EQ(board().state().collectedObjectCount, 0) << "nothing is taken before the player has control";
    // The platform under the waiting ball is judged by the alpha of its sprite: 1 while the ball
    // rests there, 0 once it has dropped.
    const auto* shelf = board().settings.rightPlatform->GetComponent<SpriteRenderer>();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->color.a, 1) << "the shelf the ball waits on stays in sight";
    if (!wait.tapFirst)
        Tap();
    Frames(40);
    ASSERT_TRUE(board().state().playBegun);
    EXPECT_LT(ball->position().y, start.y - 0.3f) << "play begun, it falls";
    Frames(100);
    EXPECT_EQ(shelf->color.a, 0) << "the ball gone, its shelf fades";
    // One ball, and the very same object as at the start, means that it was not lost and replaced
    // during the drop. The scene load count rules out a restart, which would hide such a loss
    // behind a fresh ball.
    ASSERT_EQ(board().state().balls.size(), 1u);
    EXPECT_EQ(board().state().balls.at(0).get(), ball);
    EXPECT_EQ(engine->sceneLoadCount(), 2u) << "the level was not restarted";
}

// The last argument names each run after its row, as in
// Board/BallBeforePlay.WaitsAtItsStartUntilPlayBeginsThenDrops/BossTask. The outer param is
// GoogleTest's info object, the inner one the row itself.
INSTANTIATE_TEST_SUITE_P(Board, BallBeforePlay,
                         testing::Values(WaitBeforePlay{"BossTask", GameMode::regular, 10, 0, true},
                                         WaitBeforePlay{"TimedChallengeTask", GameMode::challenge, 20, 2, false},
                                         WaitBeforePlay{"DiamondTask", GameMode::diamond, 7, 0, false},
                                         WaitBeforePlay{"StarChallengeTask", GameMode::challenge, 20, 1, false},
                                         WaitBeforePlay{"RegularLevelUntouched", GameMode::regular, 7, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A press high on the screen lifts the flippers of a waiting level; moved
// down while held, it starts the boss level, whose task then ignores touches
// for seconds. Letting go still lowers the flippers.
TEST_F(BoardSceneTest, LettingGoOfTheStartingPressLowersTheFlippersDuringTheBossTask)
{
    Play(GameMode::regular, 10);
    // Screen y grows upward, so 1500 is high on the screen and the later move to 200 is near its
    // bottom. At this height the press lifts the flippers but leaves startGame set.
    Input::PointerDown({540, 1500});
    Frames(2);
    auto flippers = engine->ComponentsOfType<FlipperController>();
    ASSERT_EQ(flippers.size(), 2u);
    ASSERT_TRUE(board().state().startGame);
    Input::PointerMove({540, 200});
    Frames(5);
    // startGame cleared while gameInProgress is still false places the test inside the boss task,
    // the one stretch this case is about. Without both checks the release below could be tested at
    // another moment and prove nothing.
    ASSERT_FALSE(board().state().startGame);
    ASSERT_FALSE(board().state().gameInProgress) << "inside the task's wait";
    for (FlipperController* flipper : flippers)
        ASSERT_TRUE(flipper->isKeyPress);
    Input::PointerUp({540, 200});
    Frames(1);
    for (FlipperController* flipper : flippers)
        EXPECT_FALSE(flipper->isKeyPress);
}

TEST_F(BoardSceneTest, EveryKindOfBoardFindsTheSceneValuesItNeeds)
{
    struct Kind {
        GameMode mode;
        int level;
        int challenge;
        const char* levelType;
    };
    // Level 4 is the first with a bonus pick-up; challenges 0, 1 and 2 are
    // a shootout, a star challenge and a timed one.
    const Kind kinds[] = {{GameMode::regular, 2, 0, "normal_level"},   {GameMode::regular, 4, 0, "normal_level"},
                          {GameMode::regular, 10, 0, "boss_level"},    {GameMode::endless, 7, 0, "endless"},
                          {GameMode::challenge, 7, 0, "challenge_shootout"},
                          {GameMode::challenge, 7, 1, "challenge_star"},
                          {GameMode::challenge, 7, 2, "challenge_timed"}, {GameMode::diamond, 7, 0, "diamond"}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.levelType);
        // Clears what earlier boards logged, so a missing value found below belongs to the board
        // just started.
        Log::ClearRecent();
        Play(kind.mode, kind.level, kind.challenge);
        ASSERT_NE(BoardController::instance, nullptr);
        EXPECT_EQ(board().state().levelType, kind.levelType);
        EXPECT_FALSE(Log::Contains("missing scene value"));
    }
}

// Which moment of play is heard with which clip, on the real scene's sound
// sources: a clip played on a source that is switched off is lost without a
// trace but a line in the log.
class MomentSound;
// One row of the sound table. The moment is a function run on the test object after the level has
// started. Each of the clips must be heard, in any order; other clips played meanwhile do not fail
// the test.
struct HeardMoment {
    const char* name;
    GameMode mode;
    int level;
    int challenge;
    std::function<void(MomentSound&)> moment;
    std::vector<const char*> clips;
};

// GoogleTest finds this by the argument's type and uses it to print a row; without it the struct
// would appear as a dump of raw bytes.
void PrintTo(const HeardMoment& heard, std::ostream* out) { *out << heard.name; }

// The helpers are public because the moments are lambdas outside the class. The using declarations
// open Frames and Tap to them for the same reason.
class MomentSound : public BoardSceneTest, public testing::WithParamInterface<HeardMoment> {
public:
    // In play, with the ball held still above the flippers so that it is not lost.
    void StartPlay()
    {
        // Suits boards that start at the first tap. Boards that show a task first have their
        // moments wait 260 frames and tap by themselves.
        Tap();
        ASSERT_TRUE(board().state().gameInProgress);
        board().state().balls.at(0)->GetComponent<RigidBody2D>()->SetKinematic(true);
        Frames(100);
    }
    // Scores on whichever side is in play without a ball passing the hoop. Called again, it scores
    // on the other side, since each basket switches sides.
    void Basket()
    {
        BasketController* inPlay =
            board().state().basketSide == Side::left ? board().settings.leftBasket.get() : board().settings.rightBasket.get();
        inPlay->RegisterBasket();
    }
    using BoardSceneTest::Frames;
    using BoardSceneTest::Tap;
};

TEST_P(MomentSound, PlaysItsClips)
{
    const HeardMoment& heard = GetParam();
    Play(heard.mode, heard.level, heard.challenge);
    // Cleared after Play and before the moment, so that sounds and log lines from loading the
    // level cannot satisfy or fail the checks.
    Log::ClearRecent();
    Audio::ClearHistory();
    heard.moment(*this);
    // Gives sounds requested at the very end of a moment 0.05 s to start. A moment whose sound
    // comes later has to run its own frames, as the portal case does with 40.
    Frames(5);
    std::vector<std::string> played;
    for (const Audio::Playback& playback : Audio::history())
        played.push_back(playback.clip);
    for (const char* clip : heard.clips)
        EXPECT_NE(std::find(played.begin(), played.end(), clip), played.end()) << clip << " is not heard";
    EXPECT_FALSE(Log::Contains("is not active")) << "a clip went to a switched-off source";
}

INSTANTIATE_TEST_SUITE_P(
    Board, MomentSound,
    testing::Values(
        HeardMoment{"Basket", GameMode::regular, 7, 0, [](MomentSound& moment) { moment.StartPlay(); moment.Basket(); },
                    {"dunk", "cheer", "ding"}},
        HeardMoment{"LastBasket", GameMode::regular, 2, 0,
                    [](MomentSound& moment) {
                        moment.StartPlay();
                        // Scores as often as the level demands, whatever its target is. The 100
                        // frames after each basket let the other one slide in, and after the last
                        // they leave time for the level's end to be heard.
                        for (int i = 0; i < BoardController::instance->state().targetScore; ++i) {
                            moment.Basket();
                            moment.Frames(100);
                        }
                    },
                    {"level_complete"}},
        HeardMoment{"BonusAppears", GameMode::regular, 7, 0,
                    [](MomentSound& moment) {
                        moment.StartPlay();
                        BoardController::instance->ActivateBonus();
                    },
                    {"bonus_appear"}},
        // Level 7's bonus is the double score.
        HeardMoment{"BonusTaken", GameMode::regular, 7, 0,
                    [](MomentSound& moment) {
                        moment.StartPlay();
                        BoardController::instance->ActivateBonus();
                        moment.Frames(60);
                        BoardController::instance->state().bonusController->CollectBonus();
                    },
                    {"bonus_collect", "double_score"}},
        HeardMoment{"BonusTimeRunsOut", GameMode::regular, 7, 0,
                    [](MomentSound& moment) {
                        moment.StartPlay();
                        BoardController::instance->ActivateBonus();
                        // Leaves the bonus 0.6 s on the board between appearing and being taken.
                        moment.Frames(60);
                        BoardController::instance->state().bonusController->CollectBonus();
                        moment.Frames(20);
                        BoardController::instance->settings.bonusTimerManager->VanishTimer();
                    },
                    {"timer_vanish"}},
        HeardMoment{"BasketsEnlarge", GameMode::regular, 7, 0,
                    [](MomentSound& moment) {
                        moment.StartPlay();
                        BoardController::instance->settings.leftBasket->EnlargeBasket();
                    },
                    {"enlarge"}},
        HeardMoment{"KeyReachesItsRow", GameMode::regular, 7, 0,
                    [](MomentSound& moment) {
                        moment.StartPlay();
                        // The count is set by hand and UpdateKeyCount is then called to bring the
                        // board in line, so no key has to be caught in play.
                        GameController::instance->noOfKeysCollected = 1;
                        BoardController::instance->UpdateKeyCount();
                    },
                    {"key"}},
        HeardMoment{"BallBounces", GameMode::regular, 7, 0,
                    [](MomentSound& moment) {
                        // Only taps, without StartPlay, because a ball held kinematic would never
                        // fall; 300 frames give it 3 s to hit something.
                        moment.Tap();
                        moment.Frames(300);
                    },
                    {"bounce"}},
        HeardMoment{"ShootoutBallMissed", GameMode::challenge, 7, 0,
                    [](MomentSound& moment) {
                        moment.Frames(260);
                        moment.Tap();
                        BoardController::instance->state().balls.at(0)->GetComponent<BallController>()->ExplodeBall();
                    },
                    {"puff"}},
        HeardMoment{"ShootoutLost", GameMode::challenge, 7, 0,
                    [](MomentSound& moment) {
                        moment.Frames(260);
                        moment.Tap();
                        // Asks for the level's end directly, which spares the test from losing
                        // every ball in turn.
                        BoardPeer::Outcome(*BoardController::instance).Request(LevelEnd::outOfBalls);
                    },
                    {"disappointment"}},
        // Heard at once, before the level starts again.
        HeardMoment{"LastBallDrains", GameMode::regular, 7, 0,
                    [](MomentSound& moment) {
                        moment.StartPlay();
                        // StartPlay left the ball kinematic, so it is released first; then it is
                        // put far below the board, where it counts as drained.
                        BoardController::instance->state().balls.at(0)->GetComponent<RigidBody2D>()->SetKinematic(false);
                        BoardController::instance->state().balls.at(0)->SetPosition({0, -20, 0});
                    },
                    {"disappointment"}},
        HeardMoment{"ClockRunsOut", GameMode::challenge, 7, 2,
                    [](MomentSound& moment) {
                        moment.Frames(260);
                        moment.Tap();
                        BoardPeer::Outcome(*BoardController::instance).Request(LevelEnd::challengeTimeUp);
                    },
                    {"buzzer"}},
        HeardMoment{"DiamondTaken", GameMode::diamond, 7, 0,
                    [](MomentSound& moment) {
                        moment.Frames(260);
                        moment.Tap();
                        auto diamonds = BoardController::instance->settings.diamondLevel->GetComponentsInChildren<ObjectCollector>();
                        // In a lambda a failed ASSERT returns from the lambda alone, and it
                        // compiles because the lambda returns nothing. It also keeps front from
                        // being called on an empty list.
                        ASSERT_FALSE(diamonds.empty());
                        diamonds.front()->OnTriggerEnter(*BoardController::instance->state().balls.at(0));
                    },
                    {"object_collect"}},
        HeardMoment{"NoFailPortalCatchesTheBall", GameMode::regular, 12, 0,
                    [](MomentSound& moment) {
                        moment.StartPlay();
                        // Raises the bonus event itself in place of collecting the pick-up. It has
                        // to come before the ball is dropped below the board, or the fall would be
                        // an ordinary drain.
                        BonusController::OnNoFail.Invoke();
                        BoardController::instance->state().balls.at(0)->GetComponent<RigidBody2D>()->SetKinematic(false);
                        BoardController::instance->state().balls.at(0)->SetPosition({0, -20, 0});
                        moment.Frames(40);
                    },
                    {"portal", "portal_regenerate"}}),
    [](const auto& param) { return std::string(param.param.name); });

// A net hangs from its rim at every moment: thrown up by a ball from below,
// while the ball drops back through it, while its basket slides out and the
// other slides in, on every kind of board and through the bonuses that
// change the hoop.
struct NetCase {
    const char* name;
    GameMode mode;
    int level;
    int challenge;
    // These two switch on the bonuses that change the hoop before the shot; no row of the table
    // sets both.
    bool enlarged;
    bool doubleScore;
};

void PrintTo(const NetCase& net, std::ostream* out) { *out << net.name; }

class NetUnderRim : public BoardSceneTest, public testing::WithParamInterface<NetCase> {
protected:
    // Every point of both nets, in the net's own units: under its top row
    // and not far out to a side.
    void ExpectHanging(int frame)
    {
        // Checks both nets and not just the one in play, since the other one moves as well while
        // the baskets change places.
        for (Cloth* net : {board().settings.leftNetCloth.get(), board().settings.rightNetCloth.get()}) {
            ASSERT_NE(net, nullptr);
            const GameObject& anchor = net->gameObject();
            for (std::size_t i = 0; i < net->points().size(); ++i) {
                // Measuring in the net's own units makes the limits independent of where the
                // basket stands and how large it is, so they also hold while it slides or is
                // enlarged.
                Vec2 local = anchor.InverseTransformPoint(net->points()[i]);
                EXPECT_LE(local.y, 0.02f) << anchor.parent()->parent()->name << " point " << i << " frame " << frame;
                // Allows three quarters of the top width to either side of the middle. A net 0.8
                // wide may therefore reach 0.6 out, which leaves room for swinging but not for
                // being flung over the rim.
                EXPECT_LE(std::abs(local.x), net->topWidth * 0.75f)
                    << anchor.parent()->parent()->name << " point " << i << " frame " << frame;
            }
        }
    }
};

TEST_P(NetUnderRim, ThroughAShotFromBelowABasketAndTheSlides)
{
    const NetCase& net = GetParam();
    Play(net.mode, net.level, net.challenge);
    // Past a challenge's task.
    Frames(260);
    Tap();
    // A boss level runs 3 s after the first touch.
    for (int frame = 0; frame < 400 && !board().state().gameInProgress; ++frame)
        Frames(1);
    ASSERT_TRUE(board().state().gameInProgress);
    GameObject& ball = *board().state().balls.at(0);
    auto* body = ball.GetComponent<RigidBody2D>();
    // Holds the ball while the bonuses take effect and the board settles for 1 s, so that it
    // cannot drain or disturb a net before the shot.
    body->SetKinematic(true);
    if (net.enlarged)
        board().settings.leftBasket->EnlargeBasket();
    if (net.doubleScore)
        BonusController::OnDoubleScore.Invoke();
    Frames(100);
    bool left = board().state().basketSide == Side::left;
    Cloth& inPlay = left ? *board().settings.leftNetCloth : *board().settings.rightNetCloth;
    Vec2 top = inPlay.gameObject().position().xy();
    // Starts the ball 1.4 units below the top of the net in play and in line with it, keeping its
    // depth. At 7 units a second it needs at least 0.2 s, or 20 frames, to get there, so the 120
    // frames below cover the way up and time to fall back.
    ball.SetPosition({top.x, top.y - 1.4f, ball.position().z});
    body->SetKinematic(false);
    body->SetVelocity({0, 7});
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ExpectHanging(frame);
        // A failed EXPECT does not stop the test, and ExpectHanging may report many points per
        // frame, so the loop ends at the first bad frame.
        if (HasFailure())
            return;
    }
    BasketController& basket = left ? *board().settings.leftBasket : *board().settings.rightBasket;
    // Moves the last basket far into the past, so that the forced one is not taken for a repeat of
    // a basket the falling ball may just have scored.
    basket.lastBasketTime = -10;
    basket.RegisterBasket();
    // Goes on counting from 120 so that a frame number in a message is unique within the run. The
    // 180 frames are 1.8 s, enough for both slides, which are over after 1 s.
    for (int frame = 120; frame < 300; ++frame) {
        Frames(1);
        ExpectHanging(frame);
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Board, NetUnderRim,
                         testing::Values(NetCase{"Regular", GameMode::regular, 7, 0, false, false},
                                         NetCase{"Enlarged", GameMode::regular, 7, 0, true, false},
                                         NetCase{"DoubleScore", GameMode::regular, 7, 0, false, true},
                                         NetCase{"Endless", GameMode::endless, 7, 0, false, false},
                                         NetCase{"Shootout", GameMode::challenge, 7, 0, false, false},
                                         NetCase{"Timed", GameMode::challenge, 7, 2, false, false},
                                         NetCase{"Boss", GameMode::regular, 10, 0, false, false},
                                         NetCase{"LaterBoss", GameMode::regular, 15, 0, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A basket lights up its own hoop for a moment; the screen around stays as it was.
TEST_F(BoardSceneTest, AScoreFlashesAtTheHoopScoredThrough)
{
    Play(GameMode::regular, 7);
    Tap();
    board().state().balls.at(0)->GetComponent<RigidBody2D>()->SetKinematic(true);
    Frames(100);
    bool left = board().state().basketSide == Side::left;
    // Taken before the basket is registered, because the hoop later slides away with its basket
    // while the flash is expected where the score happened.
    Vec2 hoop = (left ? board().settings.leftNetCloth : board().settings.rightNetCloth)->gameObject().position().xy();
    (left ? board().settings.leftBasket : board().settings.rightBasket)->RegisterBasket();
    Frames(2);
    const GameObject& flash = board().settings.flashAnimator->gameObject();
    const auto* sprite = flash.GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(flash.activeInHierarchy());
    EXPECT_GT(sprite->color.a, 0.5f);
    EXPECT_NEAR(flash.position().x, hoop.x, 0.01f);
    EXPECT_NEAR(flash.position().y, hoop.y, 0.01f);
    // Compares the width drawn in the world, which is the sprite's size times the scale inherited
    // from its parents, with the camera's size, so a flash filling the whole view would fail.
    EXPECT_LT(sprite->size.x * flash.lossyScale().x, Camera::Main()->orthographicSize);
    // With the 2 frames before, this makes 32 frames or 0.32 s, just inside a third of a second.
    Frames(30);
    EXPECT_EQ(sprite->color.a, 0) << "a burst, over within a third of a second";
}

namespace {

// The item numbers whose pictures are shown, in a ball's, a flipper's or the
// board's array.
std::vector<int> ShownItems(const std::vector<Ref<GameObject>>& pictures)
{
    // The index in the array is the item number, so 36 entries with only entry 30 active give
    // {30}. Empty references and pictures under a hidden parent are left out, and the result is in
    // ascending order.
    std::vector<int> shown;
    for (std::size_t n = 0; n < pictures.size(); ++n)
        if (pictures[n] && pictures[n]->activeInHierarchy())
            shown.push_back(static_cast<int>(n));
    return shown;
}

// Needs a reference that is set and an object with a SpriteRenderer; it checks neither.
std::string PictureOf(const Ref<GameObject>& picture) { return picture->GetComponent<SpriteRenderer>()->image; }

} // namespace

// The equipped ball and flippers on every kind of board; the equipped
// background on regular levels from level 2 and in endless runs (boss levels,
// challenges and diamond levels keep their own, level 1 the scene's).
TEST_F(BoardSceneTest, EveryKindOfBoardShowsTheEquippedItems)
{
    // Stored before any board starts, since a board picks its items while it is set up. The three
    // numbers differ, so a ball showing the flipper's item, for instance, would be noticed.
    store.SetInt("activeBallItemNo", 30);
    store.SetInt("activeFlipperItemNo", 20);
    store.SetInt("activeBackgroundItemNo", 22);
    struct Kind {
        GameMode mode;
        int level;
        int challenge;
        bool storeBackground;
    };
    const Kind kinds[] = {{GameMode::regular, 4, 0, true},   {GameMode::regular, 1, 0, false},
                          {GameMode::regular, 10, 0, false}, {GameMode::endless, 7, 0, true},
                          {GameMode::diamond, 7, 0, false},  {GameMode::challenge, 7, 0, false},
                          {GameMode::challenge, 7, 2, false}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(std::to_string(static_cast<int>(kind.mode)) + " level " + std::to_string(kind.level));
        Play(kind.mode, kind.level, kind.challenge);
        ASSERT_FALSE(board().state().balls.empty());
        for (const Ref<GameObject>& ball : board().state().balls) {
            const std::vector<Ref<GameObject>>& pictures = ball->GetComponent<BallController>()->ballImages;
            ASSERT_EQ(pictures.size(), 36u);
            // Comparing the whole list checks two things at once: the equipped picture is shown,
            // and no other one is shown on top of it.
            EXPECT_EQ(ShownItems(pictures), std::vector<int>{30});
            EXPECT_EQ(PictureOf(pictures[30]), StoreItems::ImagePath(ItemType::ball, 30));
        }
        std::vector<FlipperController*> flippers = board().state().flipper->GetComponentsInChildren<FlipperController>();
        ASSERT_EQ(flippers.size(), 2u);
        for (FlipperController* flipper : flippers) {
            ASSERT_EQ(flipper->flipperImages.size(), 36u);
            EXPECT_EQ(ShownItems(flipper->flipperImages), std::vector<int>{20});
            EXPECT_EQ(PictureOf(flipper->flipperImages[20]), StoreItems::ImagePath(ItemType::flipper, 20));
        }
        ASSERT_EQ(board().settings.storeBackgroundImages.size(), 27u);
        // Boards that keep their own background must show none of the 27 store pictures, hence the
        // empty list.
        EXPECT_EQ(ShownItems(board().settings.storeBackgroundImages),
                  kind.storeBackground ? std::vector<int>{22} : std::vector<int>{});
        if (kind.storeBackground) {
            EXPECT_EQ(PictureOf(board().settings.storeBackgroundImages[22]), StoreItems::ImagePath(ItemType::background, 22));
        }
    }
}

TEST_F(BoardSceneTest, StoredItemNumbersOutsideTheCatalogShowItemZero)
{
    // 36 is the first number past the last ball, -1 lies below the range and 99 far above the
    // backgrounds, so both ends of the check are covered.
    store.SetInt("activeBallItemNo", 36);
    store.SetInt("activeFlipperItemNo", -1);
    store.SetInt("activeBackgroundItemNo", 99);
    Play(GameMode::regular, 4);
    ASSERT_FALSE(board().state().balls.empty());
    EXPECT_EQ(ShownItems(board().state().balls[0]->GetComponent<BallController>()->ballImages), std::vector<int>{0});
    for (FlipperController* flipper : board().state().flipper->GetComponentsInChildren<FlipperController>())
        EXPECT_EQ(ShownItems(flipper->flipperImages), std::vector<int>{0});
    // For backgrounds, item 0 is the scene's default and not a store picture: no store image may
    // be shown, and exactly one default image must be.
    EXPECT_TRUE(ShownItems(board().settings.storeBackgroundImages).empty());
    EXPECT_EQ(ShownItems(board().settings.defaultBackgroundImages).size(), 1u);
    EXPECT_TRUE(Log::Contains("activeBallItemNo 36 is outside 0-35; showing item 0"));
    EXPECT_TRUE(Log::Contains("activeFlipperItemNo -1 is outside 0-35; showing item 0"));
    EXPECT_TRUE(Log::Contains("activeBackgroundItemNo 99 is outside 0-26; showing item 0"));
}

// The light on a ball stays where the light comes from, upper left, however
// far the ball has rolled; the ball's own picture turns with it.
TEST_F(BoardSceneTest, TheBallTurnsUnderItsLight)
{
    store.SetInt("activeBallItemNo", 22);
    Play(GameMode::regular, 4);
    ASSERT_FALSE(board().state().balls.empty());
    // Turned by hand with no frame run afterwards, so physics cannot change the angle and the draw
    // list must show exactly 75.
    board().state().balls[0]->SetRotation(75);
    const std::string ball = StoreItems::ImagePath(ItemType::ball, 22);
    const std::string shine = StoreItems::BallShineImagePath(22);
    int seen = 0;
    // Searches what would really be drawn. Items that are not sprites yield a null pointer and are
    // skipped, and of the sprites only the ball's picture and its shine count.
    for (const DrawItem& item : CollectDrawList(*engine).items)
        if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape);
            sprite && (sprite->image == ball || sprite->image == shine)) {
            EXPECT_FLOAT_EQ(sprite->rotation, sprite->image == ball ? 75 : 0) << sprite->image;
            ++seen;
        }
    // Exactly one ball picture and one shine must have been met; without this the test would also
    // pass when neither is drawn.
    EXPECT_EQ(seen, 2);
}

// The board holds a picture for every store item, and the popups another,
// all hidden but the equipped ones: a frame rasterizes only what it draws, so
// the hidden ones cost no memory.
TEST_F(BoardSceneTest, AFrameRasterizesOnlyThePicturesItDraws)
{
    store.SetInt("activeBallItemNo", 22);
    store.SetInt("activeFlipperItemNo", 20);
    store.SetInt("activeBackgroundItemNo", 13);
    Play(GameMode::regular, 5);
    DrawList frame = CollectDrawList(*engine);
    // Counts sprites that name an image. Two of them may share a picture that is rasterized only
    // once, which is why the count below is an upper limit and not an exact number.
    std::size_t drawn = 0;
    for (const DrawItem& item : frame.items)
        if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape); sprite && !sprite->image.empty())
            ++drawn;
    ASSERT_GT(drawn, 0u);
    // A new renderer starts with its own picture cache, so the rasters counted after Draw come
    // from this one frame.
    Renderer renderer(1080, 1920, RIMSHOT_RESOURCE_DIR);
    renderer.Draw(frame);
    EXPECT_GT(renderer.pictureCache().rasterCount(), 0u);
    EXPECT_LE(renderer.pictureCache().rasterCount(), drawn);
}
