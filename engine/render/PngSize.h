#pragma once
// The pixel size of a PNG read from its header, for devices that only need to know how large an image
// is. Decoding a whole image to learn two numbers costs far more than the rest of loading it.
#include <optional>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

// The size the decoder would give, when the file is a PNG whose chunks are all whole and intact
// (checksums included) and whose header describes an image the decoder takes. Anything it cannot vouch
// for answers nullopt, and the caller asks the decoder, which then reports the fault in its own words.
std::optional<Size2i> ReadPngSize(const std::string& path);

}  // namespace engine
