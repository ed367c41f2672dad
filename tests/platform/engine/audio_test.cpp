/*
 * Checks that the scene's audio record lists each sound as it starts, and that a source counts as
 * playing for as long as its clip lasts. One source is played by hand and the other loops from the
 * moment the scene loads. Clip lengths are given by the test, so time comes from the stepped
 * frames.
 */
#include "platform/engine/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/SceneFixture.h"

namespace {

TEST(AudioSources, RecordWhatPlaysAndPlayForTheClipsLength) {
    engine::AudioSource *coin = nullptr, *music = nullptr;
    enginetest::TestEngine run([&](engine::Scene& s) {
        coin = &s.CreateObject("Coin").AddComponent<engine::AudioSource>();
        coin->clip = "coin";
        coin->volume = 0.3f;
        music = &s.CreateObject("Music").AddComponent<engine::AudioSource>();
        music->clip = "map1";
        music->loop = true;
        music->playOnAwake = true;
    });
    engine::AudioSource::SetClipLength("coin", 0.25f);
    coin->Play();
    coin->PlayOneShot("jingle", 0.5f);
    EXPECT_TRUE(coin->isPlaying());
    run.Frames(3);
    EXPECT_FALSE(coin->isPlaying());  // its 0.25 s are over
    EXPECT_TRUE(music->isPlaying());

    const auto& played = run.scene().audio().events();
    // The music comes first because it started while the scene was loading, before the test played
    // the coin.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "map1");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[1].source, "Coin");
    EXPECT_FLOAT_EQ(played[1].volume, 0.3f);
    EXPECT_EQ(played[2].clip, "jingle");
    EXPECT_TRUE(played[2].oneShot);
    // A one-shot's volume is scaled by that of its source: 0.5 * 0.3 = 0.15.
    EXPECT_FLOAT_EQ(played[2].volume, 0.15f);

    // An inactive source plays nothing; going inactive stops a playing one.
    music->gameObject().SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    // The sink swallows what is logged while an inactive source is played; the previous one goes
    // back right after.
    auto previous = engine::Debug::SetSink([](engine::Debug::Level, std::string_view) {});
    music->Play();
    engine::Debug::SetSink(std::move(previous));
    EXPECT_EQ(run.scene().audio().total(), 3u);
}

}  // namespace
