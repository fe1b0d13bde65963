// Clip headers, clip loading, and the device with and without sound.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

using namespace engine;

namespace {

// The process id keeps test runs in parallel processes apart. Within one process, asking for the
// same name again wipes the earlier folder, so nothing in it may still be needed.
std::filesystem::path TempFolder(const std::string& name) {
    auto path =
        std::filesystem::temp_directory_path() / ("engine_audio_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, as both RIFF and Ogg store numbers: 22050 is 0x5622 and becomes 22
// 56 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Leaves out the terminating zero, since chunk and page tags are bare characters.
void PutText(Bytes& b, const char* text) {
    b.insert(b.end(), text, text + std::strlen(text));
}

// A PCM wave file; `extraChunk` adds an odd-sized chunk before the data, `declaredData` lies about the
// data size (a truncated file).
Bytes Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t dataBytes,
          bool extraChunk = false, std::uint32_t declaredData = 0) {
    Bytes b;
    PutText(b, "RIFF");
    // The RIFF size stays 0 and the cases still expect a length, so the reader can't depend on
    // this field.
    Put32(b, 0);
    PutText(b, "WAVEfmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second, which turns a data size into a length: 44100 * 2 * 16 / 8 = 176400, so
    // 176400 data bytes last one second.
    Put32(b, rate * channels * bits / 8);
    Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(b, bits);
    if (extraChunk) {
        PutText(b, "LIST");
        Put32(b, 3);
        PutText(b, "abc");
        // RIFF chunks start on even offsets. The size of 3 doesn't count this byte, so a reader
        // that skips exactly 3 bytes would miss the data chunk.
        b.push_back(0);  // pad byte
    }
    PutText(b, "data");
    // Zero means the true size. A larger value makes the header promise more than the file holds.
    Put32(b, declaredData ? declaredData : dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

// The first page of an Ogg Vorbis stream (with its identification header) and a last page whose
// granule position is the stream's length in samples. The parser reads no checksums.
Bytes Ogg(std::uint32_t rate, std::uint8_t channels, std::uint64_t samples) {
    auto page = [](Bytes& b, std::uint64_t granule) {
        PutText(b, "OggS");
        b.push_back(0);
        b.push_back(0);
        // The 64-bit granule position goes out as two 32-bit halves, low half first.
        Put32(b, static_cast<std::uint32_t>(granule));
        Put32(b, static_cast<std::uint32_t>(granule >> 32));
        Put32(b, 1);  // serial
        Put32(b, 0);  // sequence
        Put32(b, 0);  // checksum
        b.push_back(1);
        b.push_back(30);
    };
    Bytes b;
    page(b, 0);
    b.push_back(1);
    PutText(b, "vorbis");
    Put32(b, 0);
    b.push_back(channels);
    Put32(b, rate);
    b.resize(b.size() + 15, 0);
    // The filler never contains "OggS", so a search for the last page can't stop inside it.
    b.resize(b.size() + 200, 0x55);  // audio pages in between
    page(b, samples);
    b.resize(b.size() + 30, 0x55);
    return b;
}

std::string Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
    auto path = folder / name;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
}

// Sends the log to a new file for as long as the object lives. Every capture uses the same folder
// and wipes it first, so counts start from zero and two captures must not overlap.
class LogCapture {
public:
    LogCapture() : m_Path(TempFolder("log") / "log.txt") { SetLogFile(m_Path.string()); }
    ~LogCapture() { SetLogFile(""); }
    int CountContaining(const std::string& text) const {
        std::ifstream in(m_Path);
        int count = 0;
        // Counts lines, not occurrences: a line that holds the text twice adds 1.
        for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
        return count;
    }

private:
    std::filesystem::path m_Path;
};

// Gives each test the shipped assets and an empty clip cache, then puts the previous assets path
// back, so a test may point the path at its own folder without cleaning up.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument of 0 keeps a driver that is already chosen in the environment; the
        // dummy one is only the default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_SavedAssets = AssetsPath();
        SetAssetsPath(GAME_ASSETS_DIR);
        AudioClip::ClearCache();
    }
    void TearDown() override {
        // Drops clips loaded from a test's own folder before the path changes back.
        AudioClip::ClearCache();
        SetAssetsPath(m_SavedAssets);
    }
    std::string m_SavedAssets;
};

}  // namespace

TEST_F(AudioTest, HeadersGiveLengthRateAndChannels) {
    auto folder = TempFolder("headers");
    struct Case {
        const char* what;
        Bytes bytes;
        // Empty means that the reader must reject the file; rate and channels are then not
        // checked.
        std::optional<double> seconds;
        int rate, channels;
    };
    const Case cases[] = {
        {"mono 16-bit, half a second", Wav(22050, 1, 16, 22050), 0.5, 22050, 1},
        {"stereo 16-bit, one second", Wav(44100, 2, 16, 176400), 1.0, 44100, 2},
        {"8-bit with a chunk before the data", Wav(8000, 1, 8, 2000, true), 0.25, 8000, 1},
        {"truncated data counts what is there", Wav(8000, 1, 8, 800, false, 8000), 0.1, 8000, 1},
        {"ogg vorbis, two seconds", Ogg(44100, 2, 88200), 2.0, 44100, 2},
        {"ogg with no identification header",
         [] {
             Bytes b = Ogg(44100, 2, 10);
             // The page header takes 28 bytes and the packet type 1 more, so byte 29 is the "v" of
             // "vorbis".
             b[29] = 'X';
             return b;
         }(),
         std::nullopt, 0, 0},
        {"wave without a format chunk",
         [] {
             Bytes b = Wav(8000, 1, 8, 10);
             // "RIFF", the size and "WAVE" fill the first 12 bytes, so this overwrites the "fmt "
             // tag and leaves the sizes intact.
             std::memcpy(&b[12], "junk", 4);
             return b;
         }(),
         std::nullopt, 0, 0},
        {"not a sound", Bytes{'h', 'e', 'l', 'l', 'o'}, std::nullopt, 0, 0},
        {"empty file", Bytes{}, std::nullopt, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Wave and Ogg files get the same neutral extension, so the format has to be recognised
        // from the content.
        auto info = ReadAudioInfo(Write(folder, std::to_string(n++) + ".bin", c.bytes));
        ASSERT_EQ(info.has_value(), c.seconds.has_value()) << c.what;
        // Both sides are known to agree at this point, so skipping the rejected files also keeps
        // the reads of `info` and `c.seconds` below valid.
        if (!info) continue;
        EXPECT_NEAR(info->seconds, *c.seconds, 1e-9) << c.what;
        EXPECT_EQ(info->sampleRate, c.rate) << c.what;
        EXPECT_EQ(info->channels, c.channels) << c.what;
    }
    EXPECT_FALSE(ReadAudioInfo((folder / "missing.wav").string()).has_value());
}

TEST_F(AudioTest, ShippedSoundsLoadWithTheirLengths) {
    struct Case {
        const char* path;
        float seconds;
    };
    const Case cases[] = {{"Sounds/click", 0.06f}, {"Sounds/coin", 0.33f}, {"Sounds/jump", 0.18f}};
    for (const Case& c : cases) {
        auto clip = AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_NEAR(clip->Length(), c.seconds, 0.001) << c.path;
        EXPECT_NEAR(AudioDevice::ClipLength(clip), c.seconds, 0.001) << c.path;
        EXPECT_EQ(clip->ResourcePath(), c.path);
        // Compares pointers: a second load must return the same clip, not an equal one.
        EXPECT_EQ(AudioClip::Load(c.path), clip) << "cached";
    }
    EXPECT_EQ(AudioDevice::ClipLength(nullptr), 0);
}

TEST_F(AudioTest, OggIsFoundWhenThereIsNoWav) {
    auto folder = TempFolder("ogg_assets");
    // The last page's position is 144000 samples, which at 48000 per second gives 3 seconds.
    Write(folder, "theme.ogg", Ogg(48000, 2, 48000 * 3));
    SetAssetsPath(folder.string());
    auto clip = AudioClip::Load("theme");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Info().format, AudioInfo::Format::Ogg);
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f);
}

TEST_F(AudioTest, MissingOrBrokenClipIsNoneWithOneLogLine) {
    auto folder = TempFolder("bad_assets");
    Write(folder, "broken.wav", Bytes{'n', 'o', 'p', 'e'});
    SetAssetsPath(folder.string());
    for (const char* path : {"missing", "broken"}) {
        // Scoped to one path, so each count covers only that path's two loads.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
        // The failure has to be remembered, because a second full attempt would log again and make
        // the count 2.
        EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
        EXPECT_EQ(log.CountContaining(path), 1) << path;
    }
}

TEST_F(AudioTest, SilentDeviceIsSafeAndReportsSensibleValues) {
    AudioDevice device;  // never opened: the same as a failed open
    auto clip = AudioClip::Load("Sounds/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(device.IsOpen());
    int channel = device.PlayEffect(clip, 0.8f);
    EXPECT_EQ(channel, kNoChannel);
    EXPECT_FALSE(device.IsPlaying(channel));
    EXPECT_EQ(device.PlayEffect(nullptr), kNoChannel);
    // None of these handles came from a successful play, so stopping, pausing and resuming them
    // must do nothing, however large the number.
    for (int handle : {kNoChannel, 0, 5, 1000, 1 << 30}) {
        device.StopChannel(handle);
        device.PauseChannel(handle);
        device.ResumeChannel(handle);
        EXPECT_FALSE(device.IsPlaying(handle)) << handle;
    }
    device.StopAllEffects();
    device.PlayMusic(clip, true, 0.5f);
    EXPECT_FALSE(device.IsMusicPlaying());
    device.PlayMusic(nullptr);
    device.StopMusic();
    struct Volume {
        float set, read;
    };
    // Volumes are clamped to 0 to 1 and read back clamped, even with no device open: -1 reads as 0
    // and 7 as 1.
    for (Volume v : {Volume{0.25f, 0.25f}, Volume{-1, 0}, Volume{7, 1}}) {
        device.SetMusicVolume(v.set);
        device.SetEffectsVolume(v.set);
        EXPECT_FLOAT_EQ(device.MusicVolume(), v.read);
        EXPECT_FLOAT_EQ(device.EffectsVolume(), v.read);
    }
    EXPECT_NEAR(AudioDevice::ClipLength(clip), 0.06f, 0.001);
    device.Close();  // closing what never opened is harmless
}

TEST_F(AudioTest, OpenDeviceHandlesAreNotFooledByReusedChannels) {
    AudioDevice device;
    if (!device.Open()) GTEST_SKIP() << "no audio device here, not even the dummy one";
    auto clip = AudioClip::Load("Sounds/coin");
    ASSERT_NE(clip, nullptr);
    int first = device.PlayEffect(clip, 1.0f, true);
    ASSERT_NE(first, kNoChannel);
    EXPECT_TRUE(device.IsPlaying(first));
    device.StopChannel(first);
    EXPECT_FALSE(device.IsPlaying(first));

    int second = device.PlayEffect(clip, 1.0f, true);  // most likely on the same mixer channel
    ASSERT_NE(second, kNoChannel);
    // A handle stands for one playback, not for a mixer channel, so it must differ even if the
    // mixer reuses the channel.
    EXPECT_NE(second, first);
    // If handles were bare channel numbers, this call would silence the second sound.
    device.StopChannel(first);  // a stale handle
    EXPECT_TRUE(device.IsPlaying(second)) << "a stale handle stopped a newer sound";
    EXPECT_FALSE(device.IsPlaying(first));

    device.SetEffectsVolume(0.5f);
    device.PlayMusic(clip, true, 1.0f);
    EXPECT_TRUE(device.IsMusicPlaying());
    device.StopMusic();
    EXPECT_FALSE(device.IsMusicPlaying());

    AudioDevice other;
    EXPECT_FALSE(other.Open()) << "one mixer at a time";
    // Closing ends the running sound, so its handle goes stale and new effects get no channel
    // until the device is opened again.
    device.Close();
    EXPECT_FALSE(device.IsPlaying(second));
    EXPECT_EQ(device.PlayEffect(clip), kNoChannel);
    EXPECT_TRUE(device.Open()) << "reopening works";
    EXPECT_NE(device.PlayEffect(clip, 1.0f, true), kNoChannel) << "clips decode again for the new mixer";
}

TEST_F(AudioTest, FailedOpenIsLoggedOnce) {
    const char* current = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv call below may invalidate the pointer from getenv.
    std::string saved = current ? current : "";
    // Must overwrite, since SetUp has already made sure the variable has a value.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    AudioDevice device;
    EXPECT_FALSE(device.Open());
    // The second attempt fails as well but adds no line to the log.
    EXPECT_FALSE(device.Open());
    EXPECT_EQ(log.CountContaining("running silent"), 1);
    EXPECT_EQ(device.PlayEffect(AudioClip::Load("Sounds/click")), kNoChannel);
    // The environment belongs to the whole process, so a bad driver left here would make later
    // tests fail to open a device.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}
