#include "extensions/src/VoiceConverter/AmrFrame.h"

#include <cstring>

namespace {

// Bytes per frame, header included, by frame type: the eight speech rates 4.75 to 12.2 kbit/s
// (rate / 400, rounded, plus the header), the silence descriptor (8), four reserved types that
// a storage file never holds, and no data (15).
constexpr std::size_t kFrameSizeByType[16] = {13, 14, 16, 18, 20, 21, 27, 32, 6, 0, 0, 0, 0, 0, 0, 1};

}  // namespace

std::size_t AmrFrame::sizeOfType(int frameType) {
    if (frameType < 0 || frameType > 15) {
        return 0;
    }
    return kFrameSizeByType[frameType];
}

AmrFrame::ReadResult AmrFrame::read(std::FILE* file, unsigned char* frame) {
    std::memset(frame, 0, kLargestSize);
    const int header = std::fgetc(file);
    if (header == EOF) {
        return ReadResult::End;
    }
    frame[0] = static_cast<unsigned char>(header);
    const std::size_t size = sizeOfType(frameTypeOf(frame[0]));
    if (size == 0) {
        return ReadResult::ReservedType;
    }
    const std::size_t speechBytes = size - 1;
    if (std::fread(frame + 1, 1, speechBytes, file) != speechBytes) {
        return ReadResult::Truncated;
    }
    return ReadResult::Frame;
}
