// The asset check: every picture, text key and clip that the game's
// scene uses is really there, for every kind of board. A missing file would
// otherwise show only as a placeholder and a log line. (The fonts have their
// own check beside the font library.)

#include "app/EngineSetup.h"
#include "engine/ParticleEffect.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/TextureCache.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizerUI.h"
#include "tests/core/GameFixture.h"

#include <SDL.h>

#include <set>

namespace {

struct SceneAssets {
    std::set<std::string> pictures;
    std::set<std::string> textKeys;
    std::set<std::string> clips;
};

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
    }
    for (const auto& child : object.children())
        Collect(*child, assets);
}

// A key has its text, or it is the stem of the compliments, key + 1 to key + 11.
bool HasText(const std::string& key)
{
    if (LocalizationManager::GetLocalizedValue(key))
        return true;
    for (int n = 1; n <= 11; ++n)
        if (!LocalizationManager::GetLocalizedValue(key + std::to_string(n)))
            return false;
    return true;
}

class AssetCheck : public GameFixture {
protected:
    // Lays out the board of one kind, inactive objects included, and gathers what it uses.
    void Gather(GameMode mode, int level, int challenge = 0)
    {
        store.SetInt("currentLevel", level);
        engine.reset();
        engine = std::make_unique<Engine>();
        SetUpGameEngine(*engine);
        engine->LoadSceneImmediately("MainScene");
        controller().gameMode = mode;
        controller().currentChallengeNumber = challenge;
        controller().startGame = true;
        engine->LoadSceneImmediately("MainScene");
        Frames(5);
        for (const auto& root : engine->roots())
            Collect(*root, assets);
    }

    SceneAssets assets;
};

} // namespace

TEST_F(AssetCheck, EveryPictureTextAndClipOfEveryBoardExists)
{
    Gather(GameMode::regular, 3);
    Gather(GameMode::regular, 10); // a boss level
    Gather(GameMode::endless, 1);
    Gather(GameMode::diamond, 5);
    for (int challenge : {0, 1, 2, 5, 19})
        Gather(GameMode::challenge, 20, challenge);
    ASSERT_FALSE(assets.pictures.empty());
    ASSERT_FALSE(assets.textKeys.empty());

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextureCache pictures(renderer, RIMSHOT_RESOURCE_DIR);
        for (const std::string& picture : assets.pictures)
            EXPECT_NE(pictures.Get(picture, 32, 32), nullptr) << "missing picture " << picture;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);

    for (int language = 1; language <= 26; ++language) {
        LocalizationManager::ChangeActiveLanguage(static_cast<Language>(language));
        for (const std::string& key : assets.textKeys)
            EXPECT_TRUE(HasText(key)) << "no text for " << key << " in "
                                      << LocalizationManager::CodeOf(static_cast<Language>(language));
    }
    LocalizationManager::ChangeActiveLanguage(Language::English);

    for (const std::string& clip : assets.clips)
        EXPECT_NE(AudioClip::Find(clip), nullptr) << "missing clip " << clip;
}
