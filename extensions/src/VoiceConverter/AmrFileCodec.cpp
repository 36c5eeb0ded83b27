/*
 * Converts voice recordings between WAV and AMR-NB, one 20 ms frame at a time. Both directions run
 * in the same order: open the input, check the output folder, collect the output in a
 * FileReplacement, loop over frames, then commit. Once the replacement exists, each failure leaves
 * through failConversion, and the frame count is returned only after a successful commit. File
 * handles and codec states sit in owning pointers, so the many early returns release them.
 */
#include "extensions/src/VoiceConverter/AmrFileCodec.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "extensions/src/VoiceConverter/AmrFrame.h"
#include "extensions/src/VoiceConverter/WaveFileHeader.h"
#include "extensions/src/VoiceConverter/WaveFileReader.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/FileReplacement.h"
#include "runtime/foundation/Log.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The codec states are plain void pointers, which unique_ptr cannot delete by itself; the closer
// supplies the library's own exit call and is not run for a null state.
struct EncoderCloser {
    void operator()(void* state) const { Encoder_Interface_exit(state); }
};
struct DecoderCloser {
    void operator()(void* state) const { Decoder_Interface_exit(state); }
};

File openFile(const char* path, const char* mode) {
    return File(std::fopen(path, mode));
}

// A view, not a copy: it must be used before the frame buffer is filled again, as the callers here
// do by appending at once.
std::string_view bytesOf(const unsigned char* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Paths come from scripts: a conversion writes into a folder that is there, it makes none.
bool outputFolderExists(const char* outputPath) {
    // "voice/a.amr" gives the folder "voice", which must exist; a bare "a.amr" gives an empty one,
    // meaning the current directory, and passes without a check.
    const std::filesystem::path folder = std::filesystem::path(outputPath).parent_path();
    if (folder.empty() || foundation::FileManager::isDirectory(folder.string())) {
        return true;
    }
    foundation::Log::format("can not create %s: its folder is missing", outputPath);
    return false;
}

// The output is replaced whole or not at all, and a failed conversion leaves none: an older
// message must not be mistaken for this one.
int failConversion(const char* outputPath) {
    std::remove(outputPath);
    return 0;
}

}  // namespace

int EncodeWAVEFileToAMRFile(const char* wavPath, const char* amrPath, int channels, int bitsPerSample) {
    File wav = openFile(wavPath, "rb");
    if (!wav) {
        foundation::Log::format("can not open WAV file %s", wavPath);
        return 0;
    }
    if (!outputFolderExists(amrPath)) {
        return 0;
    }
    foundation::FileReplacement amr(amrPath);
    // The reader borrows the handle, so wav has to be declared first and outlive it.
    WaveFileReader reader(wav.get());
    if (!reader.skipToPCMAudioData(channels, bitsPerSample) || !amr.append(AmrFrame::kFileMagic)) {
        return failConversion(amrPath);
    }
    // The 0 turns discontinuous transmission off, so silence is encoded as ordinary speech frames
    // too.
    const std::unique_ptr<void, EncoderCloser> encoder(Encoder_Interface_init(0));
    if (!encoder) {
        foundation::Log::line("can not create the AMR encoder");
        return failConversion(amrPath);
    }

    int frameCount = 0;
    std::int16_t samples[WaveFileReader::kSamplesPerFrame];
    unsigned char frame[AmrFrame::kLargestSize];
    while (reader.readPCMFrame(samples)) {
        // MR122 yields 244 bits per 20 ms, which is 31 bytes rounded up, plus the header byte: 32
        // in all.
        const int frameSize = Encoder_Interface_Encode(encoder.get(), MR122, samples, frame, 0);
        if (frameSize <= 0 || !amr.append(bytesOf(frame, static_cast<std::size_t>(frameSize)))) {
            foundation::Log::format("can not write AMR frame %d to %s", frameCount, amrPath);
            return failConversion(amrPath);
        }
        ++frameCount;
    }
    // The loop ends the same way for complete and cut-off data; an early end is only logged, and
    // the frames already encoded still count as a success.
    if (reader.endedEarly()) {
        foundation::Log::format("WAV file %s ends inside its data; its %d whole frames are kept", wavPath,
                                frameCount);
    }
    if (frameCount == 0) {
        foundation::Log::format("WAV file %s holds less than one frame of samples", wavPath);
        return failConversion(amrPath);
    }
    if (!amr.commit()) {
        return failConversion(amrPath);
    }
    return frameCount;
}

int DecodeAMRFileToWAVEFile(const char* amrPath, const char* wavPath) {
    File amr = openFile(amrPath, "rb");
    if (!amr) {
        foundation::Log::format("can not open AMR file %s", amrPath);
        return 0;
    }
    char magic[AmrFrame::kFileMagic.size()];
    // The count is compared first, so a file shorter than the magic is refused before unread bytes
    // are looked at. The array has no ending zero, hence the view with an explicit length.
    if (std::fread(magic, 1, sizeof magic, amr.get()) != sizeof magic ||
        AmrFrame::kFileMagic != std::string_view(magic, sizeof magic)) {
        foundation::Log::format("%s is not an AMR-NB file", amrPath);
        return 0;
    }
    if (!outputFolderExists(wavPath)) {
        return 0;
    }
    foundation::FileReplacement wav(wavPath);
    // The header's sizes are known at the end; its room is taken first.
    const auto emptyHeader = WaveFileHeader::forFrames(0);
    if (!wav.append(bytesOf(emptyHeader.data(), emptyHeader.size()))) {
        return failConversion(wavPath);
    }
    const std::unique_ptr<void, DecoderCloser> decoder(Decoder_Interface_init());
    if (!decoder) {
        foundation::Log::line("can not create the AMR decoder");
        return failConversion(wavPath);
    }

    std::uint32_t frameCount = 0;
    unsigned char frame[AmrFrame::kLargestSize];
    std::int16_t samples[AmrFrame::kSamplesPerFrame];
    unsigned char sampleBytes[2 * AmrFrame::kSamplesPerFrame];
    // A byte of a reserved frame type starts no frame (a storage file holds none): it is a
    // damaged byte, skipped, and the frames after it are still the player's speech. Only a frame
    // cut short ends the message early (a download cut inside its last frame keeps every whole
    // one).
    std::uint64_t skippedBytes = 0;
    std::uint32_t firstSkipBeforeFrame = 0;
    // Ends for any input: a read that does not report End has consumed at least one byte.
    for (;;) {
        const AmrFrame::ReadResult read = AmrFrame::read(amr.get(), frame);
        if (read == AmrFrame::ReadResult::End) {
            break;
        }
        if (read == AmrFrame::ReadResult::Truncated) {
            foundation::Log::format("AMR file %s ends inside frame %u", amrPath,
                                    static_cast<unsigned>(frameCount));
            break;
        }
        if (read == AmrFrame::ReadResult::ReservedType) {
            // Only the first skip notes its place: with two frames decoded and then three reserved
            // bytes, skippedBytes becomes 3 and firstSkipBeforeFrame stays 2.
            if (skippedBytes++ == 0) {
                firstSkipBeforeFrame = frameCount;
            }
            continue;
        }
        // Tested before the frame is decoded, so the count never passes what the header can
        // describe; the frames up to the limit are kept and committed.
        if (frameCount == WaveFileHeader::kLargestFrameCount) {
            foundation::Log::format("AMR file %s is too long for a WAV file", amrPath);
            break;
        }
        // The last argument 0 marks the frame as good. Silence and no-data frames are decoded as
        // well and fill a whole block of samples, which keeps the message's timing.
        Decoder_Interface_Decode(decoder.get(), frame, samples, 0);
        for (int i = 0; i < AmrFrame::kSamplesPerFrame; ++i) {
            // WAV samples are little-endian, so the bytes are split by hand, whatever the host's
            // order. Going through the unsigned type keeps the shift free of sign bits: -2 becomes
            // 0xFFFE and is stored as FE, FF.
            const auto sample = static_cast<std::uint16_t>(samples[i]);
            sampleBytes[2 * i] = static_cast<unsigned char>(sample & 0xFF);
            sampleBytes[2 * i + 1] = static_cast<unsigned char>(sample >> 8);
        }
        if (!wav.append(bytesOf(sampleBytes, sizeof sampleBytes))) {
            return failConversion(wavPath);
        }
        ++frameCount;
    }
    if (skippedBytes > 0) {
        foundation::Log::format(
            "AMR file %s: %llu bytes of reserved frame types skipped, the first before frame %u", amrPath,
            static_cast<unsigned long long>(skippedBytes), static_cast<unsigned>(firstSkipBeforeFrame));
    }
    foundation::Log::format("frame = %u", static_cast<unsigned>(frameCount));
    if (frameCount == 0) {
        foundation::Log::format("AMR file %s holds no frames", amrPath);
        return failConversion(wavPath);
    }

    const auto header = WaveFileHeader::forFrames(frameCount);
    // The real header goes over the placeholder at offset 0 and must be in place before the
    // commit; if the overwrite fails, the commit is not attempted.
    if (!wav.overwrite(0, bytesOf(header.data(), header.size())) || !wav.commit()) {
        return failConversion(wavPath);
    }
    return static_cast<int>(frameCount);
}
