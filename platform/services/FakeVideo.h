/*
 * Plays clips in name only: a path counts as a clip when the test has given it a length. FakeVideo
 * owns the table of lengths and hands each player a reference to it, so it must outlive its
 * players. Time never ends a clip here, because Update does nothing; playing changes through calls
 * or by the test's hand.
 */
#pragma once
// A video service for tests: clips have the lengths the test gives, nothing is decoded, and the
// player remembers what it was asked to do.

#include <map>
#include <string>

#include "platform/services/Video.h"

namespace veredicto {

class FakeVideoPlayer final : public VideoPlayer {
  public:
    explicit FakeVideoPlayer(const std::map<std::string, double, std::less<>>& lengths) : lengths_(lengths) {}

    bool SetClip(std::string_view path) override {
        clip.assign(path);
        playing = false;
        // An unknown path leaves no clip, not the previous one, so HasClip turns false and Length
        // gives 0.
        if (lengths_.find(path) == lengths_.end()) clip.clear();
        return !clip.empty();
    }
    bool HasClip() const override { return !clip.empty(); }
    double Length() const override {
        auto it = lengths_.find(clip);
        return it == lengths_.end() ? 0.0 : it->second;
    }
    void ShowFirstFrame() override { ++firstFrames; }
    void Play() override { playing = HasClip(); }
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    void SetDirectAudioVolume(uint16_t track, float v) override {
        if (track == 0) volume = v;
    }
    float GetDirectAudioVolume(uint16_t track) const override { return track == 0 ? volume : 0.0f; }
    void Update(double) override {}
    void ReleaseRenderTexture() override { ++releases; }

    std::string clip;
    bool playing = false;
    float volume = 1.0f;
    int firstFrames = 0;
    int releases = 0;

  private:
    // A reference, so lengths added after the player was made still count.
    const std::map<std::string, double, std::less<>>& lengths_;
};

class FakeVideo final : public Video {
  public:
    std::map<std::string, double, std::less<>> lengths;  // clip path -> seconds
    // Not owned: it dangles once the caller destroys the player, and the next CreatePlayer
    // replaces it.
    FakeVideoPlayer* last = nullptr;

    std::unique_ptr<VideoPlayer> CreatePlayer(std::string) override {
        auto player = std::make_unique<FakeVideoPlayer>(lengths);
        last = player.get();
        return player;
    }
};

}  // namespace veredicto
