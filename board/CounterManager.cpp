#include "board/CounterManager.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "platform/AudioSource.h"
#include "services/SoundManager.h"

void CounterManager::Awake()
{
    if (auto* animator = gameObject().GetComponent<Animator>())
        counterAnimator = animator;
    if (auto* source = gameObject().GetComponent<AudioSource>())
        efxSource = source;
}

void CounterManager::OnEnable()
{
    soundOn = SoundManager::OnToggleSoundFXOn.Subscribe([this] { UnmuteAudioSource(); });
    soundOff = SoundManager::OnToggleSoundFXOff.Subscribe([this] { MuteAudioSource(); });
}

void CounterManager::Start()
{
    if (SoundManager::SoundFXOff())
        MuteAudioSource();
}

void CounterManager::OnDisable()
{
    soundOn.Reset();
    soundOff.Reset();
}

void CounterManager::TickCheckMark()
{
    if (checkMark)
        checkMark->SetActive(true);
    PlayFX(dingSound);
    if (counterAnimator)
        counterAnimator->Play("CounterAnimation");
}

void CounterManager::PlayFX(const std::string& clip)
{
    if (efxSource)
        efxSource->PlayClip(clip);
}

void CounterManager::MuteAudioSource()
{
    if (efxSource)
        efxSource->mute = true;
}

void CounterManager::UnmuteAudioSource()
{
    if (efxSource)
        efxSource->mute = false;
}
