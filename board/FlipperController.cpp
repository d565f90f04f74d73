#include "board/FlipperController.h"

#include "board/BoardController.h"
#include "board/EquippedPicture.h"
#include "board/ShotAssist.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/HingeJoint2D.h"


void FlipperController::Start()
{
    myHingeJoint = gameObject().GetComponent<HingeJoint2D>();
    if (HingeJoint2D* hinge = myHingeJoint.get())
        motor2D = {hinge->motorSpeed, hinge->maxMotorTorque};
    SetFlipperImage();
}

void FlipperController::SetFlipperImage()
{
    if (!flipperImages.empty())
        ShowOnlyPicture(flipperImages, EquippedPicture(flipperImages, ItemType::flipper));
}

void FlipperController::Update()
{
    // Without a board (a bare playfield) the flippers simply follow the touch.
    BoardController* board = BoardController::instance;
    GameController* game = GameController::instance;
    float now = Time::time();
    bool tappedWithinFrame = Input::PointerWentDown() && Input::PointerWentUp() && !Input::PointerHeld();
    if (Input::PointerWentDown()) {
        bool waitingForDirectStart = board && game && game->startGame && board->state().startGame &&
                                     game->gameMode != GameMode::diamond;
        if (!board || board->state().gameInProgress || waitingForDirectStart) {
            firesAt = board ? board->shotAssist.HeldUntil(now) : std::nullopt;
            isKeyPress = !firesAt;
            if (tappedWithinFrame)
                lowersAt = now + ShotAssist::firedFlick;
        }
    }
    // Letting go lowers flippers that are up whatever the board is doing: the
    // press that starts a boss level lifts them, and its task then ignores
    // touches for seconds.
    // A flick under way (a tap within a frame, a fired shot) comes down at its time.
    if (Input::PointerWentUp() && !tappedWithinFrame && !firesAt && !lowersAt)
        isKeyPress = false;
    if (firesAt && now >= *firesAt) {
        // A whole flick, however soon the early press was let go of after its moment.
        firesAt.reset();
        isKeyPress = true;
        lowersAt = now + ShotAssist::firedFlick;
    }
    if (lowersAt && now >= *lowersAt && !firesAt) {
        lowersAt.reset();
        if (!Input::PointerHeld())
            isKeyPress = false;
    }
}

void FlipperController::FixedUpdate()
{
    HingeJoint2D* hinge = myHingeJoint.get();
    if (!hinge)
        return;
    motor2D.motorSpeed = isKeyPress ? -speed : speed;
    hinge->SetMotor(motor2D.motorSpeed, motor2D.maxMotorTorque);
    if (!isKeyPress)
        return;
    BoardController* board = BoardController::instance;
    if (board && board->settings.shootText && board->settings.shootText->activeSelf())
        board->settings.shootText->SetActive(false);
}
