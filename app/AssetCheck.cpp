/*
 * Builds each board in an engine of its own, walks the resulting object tree for the names it
 * uses, and then looks those names up. Gather fills one SceneAssets through Collect, and
 * CheckAssets hands its sets to the check functions, which append to a shared list of lines. An
 * empty list is the only sign of success, so a check that cannot run has to add a line too. The
 * work goes through shared state: the shared key/value store, GameController::instance and the
 * active language. The caller must therefore set the store before calling CheckAssets.
 */
#include "app/AssetCheck.h"

#include "app/EngineSetup.h"
#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/Renderable.h"
#include "menus/ButtonManager.h"
#include "menus/MenuController.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/FontLibrary.h"
#include "platform/KeyValueStore.h"
#include "platform/TextureCache.h"
#include "services/CSVLoader.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizerUI.h"
#include "store/StoreItems.h"

#include <SDL.h>

#include <memory>
#include <set>

namespace {

// Sets, so that a name used by several boards is looked up and reported once, and the report comes
// out in sorted order.
struct SceneAssets {
    std::set<std::string> pictures;
    std::set<std::string> textKeys;
    std::set<std::string> clips;
    // A button whose name runs nothing, by its object's path and the name.
    std::set<std::string> deadButtons;
};

// Walks up to the root first, so an object c under b under the root a gives "a/b/c".
std::string PathOf(const GameObject& object)
{
    return object.parent() ? PathOf(*object.parent()) + "/" + object.name : object.name;
}

// Adds to the sets and never clears them, so one SceneAssets can gather many trees. Empty names
// are skipped because they name no asset. The walk does not ask whether an object is active, which
// is how hidden parts get in.
void Collect(const GameObject& object, SceneAssets& assets)
{
    for (const auto& component : object.components()) {
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(component.get()); sprite && !sprite->image.empty())
            assets.pictures.insert(sprite->image);
        if (auto* effect = dynamic_cast<ParticleEffect*>(component.get()); effect && !effect->image.empty())
            assets.pictures.insert(effect->image);
        if (auto* localizer = dynamic_cast<TextLocalizerUI*>(component.get()); localizer && !localizer->key.empty())
            assets.textKeys.insert(localizer->key);
        if (auto* source = dynamic_cast<AudioSource*>(component.get()); source && !source->clip.empty())
            assets.clips.insert(source->clip);
        // Rate-star buttons are exempt: their name is not expected to run an operation.
        if (auto* button = dynamic_cast<ButtonManager*>(component.get());
            button && !button->isRateStarButton && !button->RunsAnOperation())
            assets.deadButtons.insert(PathOf(object) + " \"" + button->methodName() + "\"");
    }
    for (const auto& child : object.children())
        Collect(*child, assets);
}

// The challenge number is set on the controller for each board, and stays 0 where the mode is not
// a challenge.
struct Board {
    GameMode mode;
    int level;
    int challenge = 0;
};

// Every kind of board: a regular level with counters, a boss level, endless,
// diamond, and each kind of challenge (shootout, stars, timed, the last one).
const Board boards[] = {
    {GameMode::regular, 3},    {GameMode::regular, 10},      {GameMode::endless, 1},
    {GameMode::diamond, 5},    {GameMode::challenge, 20, 0}, {GameMode::challenge, 20, 1},
    {GameMode::challenge, 20, 2}, {GameMode::challenge, 20, 5}, {GameMode::challenge, 20, 19},
};

// Lays the board out as a level started from the flow commands would be, and
// gathers what it uses, hidden objects and unopened screens included.
void Gather(const Board& board, SceneAssets& assets)
{
    // Written before the engine is made, so the level is already in the store when the first load
    // runs.
    KeyValueStore::Shared().SetInt(StoredKeys::currentLevel, board.level);
    auto engine = std::make_unique<Engine>();
    SetUpGameEngine(*engine);
    // The lines below need GameController::instance, so one load has to come before them. The
    // second load then lays the board out with the mode, challenge and start flag they set.
    engine->LoadSceneImmediately("MainScene");
    GameController::instance->gameMode = board.mode;
    GameController::instance->currentChallengeNumber = board.challenge;
    GameController::instance->startGame = true;
    engine->LoadSceneImmediately("MainScene");
    // Five steps of 0.01 s, 0.05 s of game time, let objects made in the first frames join the
    // tree before it is walked.
    for (int frame = 0; frame < 5; ++frame)
        engine->Frame(0.01f);
    // The screens a load leaves unbuilt until they open.
    if (MenuController::instance)
        MenuController::instance->BuildEveryScreen();
    // Collect copies the names, so nothing in the sets refers to the engine once it is destroyed
    // on return.
    for (const auto& root : engine->roots())
        Collect(*root, assets);
}

// A key has its text, or it is the stem of the compliments, key + 1 to key + 11.
bool HasText(const std::string& key)
{
    // Asks about the active language only, so the caller switches languages between calls.
    if (LocalizationManager::HasLocalizedValue(key))
        return true;
    // A stem counts only when it is complete: for "nice", all of "nice1" to "nice11" must exist,
    // and one gap fails the key.
    for (int n = 1; n <= 11; ++n)
        if (!LocalizationManager::HasLocalizedValue(key + std::to_string(n)))
            return false;
    return true;
}

std::set<std::string> ItemPictures()
{
    std::set<std::string> pictures;
    for (ItemType type : StoreItems::itemTypes) {
        // Types other than ball and flipper take the background count, so a new item type needs a
        // branch of its own here.
        int count = type == ItemType::ball      ? StoreItems::noOfBallItems
                    : type == ItemType::flipper ? StoreItems::noOfFlipperItems
                                                : StoreItems::noOfBackgroundItems;
        for (int item = 0; item < count; ++item)
            pictures.insert(StoreItems::ImagePath(type, item));
    }
    for (int item = 0; item < StoreItems::noOfBallItems; ++item)
        pictures.insert(StoreItems::BallShineImagePath(item));
    return pictures;
}

// Textures need a renderer, and a software one on a 16 by 16 surface provides it without opening a
// window.
void CheckPictures(const std::set<std::string>& pictures, const std::string& resourceDir,
                   std::vector<std::string>& missing)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        // Reported as a missing line, so a check that could load nothing does not pass as
        // complete.
        missing.push_back(std::string("no software renderer to load pictures with: ") + SDL_GetError());
    } else {
        // The cache lives in this block so that it is gone before its renderer is destroyed below.
        // The renderer in turn goes before the surface it draws on.
        TextureCache cache(renderer, resourceDir);
        for (const std::string& picture : pictures)
            if (!cache.Get(picture, 32, 32))
                missing.push_back("picture " + picture);
    }
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
}

// A key without text anywhere gives 26 lines, one per language. English is left active afterwards,
// whatever was active before.
void CheckTexts(const std::set<std::string>& keys, std::vector<std::string>& missing)
{
    for (int number = 1; number <= 26; ++number) {
        auto language = static_cast<Language>(number);
        LocalizationManager::ChangeActiveLanguage(language);
        for (const std::string& key : keys)
            if (!HasText(key))
                missing.push_back("text " + key + " in " + LocalizationManager::CodeOf(language));
    }
    LocalizationManager::ChangeActiveLanguage(Language::English);
}

// A shifted or carriage-returned table still finds every key, so the look-ups
// above pass it; its shape says what they cannot.
void CheckTable(std::vector<std::string>& missing)
{
    const std::string path = RIMSHOT_RESOURCE_DIR "/Localization.csv";
    // RunAssetCheck prints "missing: " before each line, hence the wording "a well-formed row in".
    for (const std::string& problem : CSVLoader::ShapeProblems(CSVLoader::LoadText(path)))
        missing.push_back("a well-formed row in " + path + ": " + problem);
}

void CheckFonts(std::vector<std::string>& missing)
{
    FontLibrary fonts;
    for (const FontFamily& family : FontLibrary::GameFamilies())
        if (fonts.Face(family.key).family != family.systemFamily)
            missing.push_back("font " + family.systemFamily + " for \"" + family.key + "\"");
}

} // namespace

// Lays out no board, so it needs neither the engine nor the store.
std::vector<std::string> CheckItemPictures(const std::string& resourceDir)
{
    std::vector<std::string> missing;
    CheckPictures(ItemPictures(), resourceDir, missing);
    return missing;
}

std::vector<std::string> CheckAssets()
{
    SceneAssets assets;
    for (const Board& board : boards)
        Gather(board, assets);

    std::vector<std::string> missing;
    // Empty sets would leave the loops below nothing to complain about, and a scene that failed to
    // load would pass.
    if (assets.pictures.empty() || assets.textKeys.empty())
        missing.push_back("the boards use no pictures or no texts: the scene did not lay them out");
    // A union: item pictures that the boards also show stay single.
    assets.pictures.merge(ItemPictures());
    CheckPictures(assets.pictures, RIMSHOT_RESOURCE_DIR, missing);
    CheckTexts(assets.textKeys, missing);
    CheckTable(missing);
    for (const std::string& clip : assets.clips)
        if (!AudioClip::Find(clip))
            missing.push_back("clip " + clip);
    CheckFonts(missing);
    for (const std::string& button : assets.deadButtons)
        missing.push_back("an operation for button " + button);
    return missing;
}
