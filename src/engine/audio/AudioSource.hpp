#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Which of the player's volume controls a source answers to.
enum class AudioGroup { Effects, Music };

// Plays one clip at a time. Playback is tracked by real time here; the window's mixer mirrors it.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    float pitch = 1.0f;
    AudioGroup group = AudioGroup::Effects;
    bool playOnAwake = false;
    // Keeps playing while game audio is paused (menus over a paused level).
    bool ignoreListenerPause = false;
    // Heard from where its object is, around the listener (AudioListener::place): panned by the
    // direction, quieter with the distance. Otherwise centred at its own volume (the interface, music,
    // the player's own engine).
    bool spatial = false;
    float nearDistance = 10.0f;
    float farDistance = 100.0f;
    // Ducks the music while it sounds, by how loud it is heard (big crashes, explosions).
    bool ducksMusic = false;
    // Sources of one named pool share its few voices (AudioSystem::setVoiceLimit), nearest first.
    std::string voicePool;

    void play();
    void playDelayed(float seconds);
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return playing_ && !delayed_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return position_; }
    // Bumped on every play(), so the mixer can restart its channel.
    int playCount() const { return playCount_; }

    ~AudioSource() override;
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    // Advances playback (called by the audio system each frame).
    void advance(float realDelta, bool listenerPaused);

private:
    bool playing_ = false;
    bool paused_ = false;
    bool delayed_ = false;
    float delay_ = 0.0f;
    float position_ = 0.0f;
    int playCount_ = 0;
};

// The global audio state and the list of live sources.
class AudioSystem {
public:
    static void setListenerPaused(bool paused) { listenerPaused_ = paused; }
    static bool listenerPaused() { return listenerPaused_; }
    static float masterVolume() { return masterVolume_; }
    static void setMasterVolume(float v) { masterVolume_ = v; }
    // The player's music and effects volumes, 0..1 (out-of-range values are clamped); the mixer
    // multiplies each source's own volume by its group's.
    static float groupVolume(AudioGroup g) { return g == AudioGroup::Music ? musicVolume_ : effectsVolume_; }
    static void setGroupVolume(AudioGroup g, float v);
    static const std::vector<AudioSource*>& sources();
    static void add(AudioSource* s);
    static void remove(AudioSource* s);
    static void tick(float realDelta);
    // At most `voices` sources of `pool` are heard at once (the nearest to the listener); 0 for no limit.
    static void setVoiceLimit(const std::string& pool, int voices);
    static int voiceLimit(const std::string& pool);

    // Every clip started so far ("<clip> on <object>"), for scripts, tests and the sound log.
    struct PlayEvent {
        std::string clip;
        std::string object;
        long frame;
    };
    static const std::vector<PlayEvent>& played();
    static void recordPlay(const AudioSource& s, const std::string& clipName);
    static void setLogPlays(bool on) { logPlays_ = on; }
    // Clips likely to be heard soon: a sound device makes them ahead of their first play.
    static void prepare(const AudioClipPtr& clip);
    // Hands the clips asked for since the last call to the device (and forgets them).
    static std::vector<AudioClipPtr> takePrepared();
    static void reset();

private:
    static inline bool listenerPaused_ = false;
    static inline float masterVolume_ = 1.0f;
    static inline float musicVolume_ = 1.0f;
    static inline float effectsVolume_ = 1.0f;
    static inline bool logPlays_ = false;
};

} // namespace engine
