#include "platform/render/Screenshot.h"

#include "platform/art/HelperThreads.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace purrnal {

namespace {

// A screen is large and written while the user waits, so its rows are compressed in strips side by side,
// each with zlib's fastest level and no row filter (on flat interface colours zlib alone packs tighter and
// faster than after the "sub" filter). A strip ends on a byte boundary (a sync flush), so the strips joined
// are one zlib stream, as a PNG wants; only the last one finishes it.
constexpr int kStripRows = 128;

struct Strip {
    int firstRow = 0;
    int rows = 0;
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    size_t rawSize = 0;
    bool ok = false;
};

void compress(const uint32_t* pixels, int width, int pitch, bool last, Strip& strip) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    // A row is its filter byte (none) and R, G, B bytes, unpacked here from the 32-bit pixels.
    std::vector<uint8_t> row(1 + static_cast<size_t>(width) * 3);
    strip.rawSize = row.size() * static_cast<size_t>(strip.rows);
    strip.deflated.resize(deflateBound(&z, strip.rawSize) + 16);
    z.next_out = strip.deflated.data();
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    bool ok = true;
    for (int r = 0; r < strip.rows && ok; ++r) {
        const auto* line =
            reinterpret_cast<const uint32_t*>(bytes + static_cast<ptrdiff_t>(strip.firstRow + r) * pitch);
        for (int x = 0; x < width; ++x) {
            uint32_t p = line[x];
            row[1 + 3 * static_cast<size_t>(x)] = static_cast<uint8_t>(p >> 16);
            row[2 + 3 * static_cast<size_t>(x)] = static_cast<uint8_t>(p >> 8);
            row[3 + 3 * static_cast<size_t>(x)] = static_cast<uint8_t>(p);
        }
        strip.adler = adler32(strip.adler, row.data(), static_cast<uInt>(row.size()));
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        bool lastRow = r + 1 == strip.rows;
        int flush = lastRow ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
        int result = deflate(&z, flush);
        // Output that did not fit (past zlib's bound, which holds for a finish, not for a flush) is
        // asked for again with more room.
        while (result == Z_OK && z.avail_out == 0) {
            size_t used = strip.deflated.size();
            strip.deflated.resize(2 * used);
            z.next_out = strip.deflated.data() + used;
            z.avail_out = static_cast<uInt>(used);
            result = deflate(&z, flush);
            // Nothing was left to write after all: the flush had just fitted.
            if (result == Z_BUF_ERROR)
                result = Z_OK;
        }
        ok = z.avail_in == 0 && (flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK);
    }
    strip.deflated.resize(strip.deflated.size() - z.avail_out);
    strip.ok = ok;
    deflateEnd(&z);
}

void putBigEndian(uint8_t* to, uint32_t value) {
    to[0] = static_cast<uint8_t>(value >> 24);
    to[1] = static_cast<uint8_t>(value >> 16);
    to[2] = static_cast<uint8_t>(value >> 8);
    to[3] = static_cast<uint8_t>(value);
}

bool writeChunk(std::FILE* file, const char* type, const uint8_t* data, size_t size) {
    uint8_t head[8];
    putBigEndian(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    // zlib reads a null buffer as a request for the initial value, not as no bytes.
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    putBigEndian(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head, 1, 8, file) == 8 && (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

// Compresses every strip, side by side; false when zlib failed on one (it only fails for memory).
bool compressAll(const uint32_t* pixels, int width, int height, int pitch, std::vector<Strip>& strips) {
    for (int y = 0; y < height; y += kStripRows) {
        Strip& strip = strips.emplace_back();
        strip.firstRow = y;
        strip.rows = std::min(kStripRows, height - y);
    }
    std::atomic<size_t> next = 0;
    auto work = [&] {
        for (size_t k; (k = next++) < strips.size();)
            compress(pixels, width, pitch, k + 1 == strips.size(), strips[k]);
    };
    HelperThreads().run(threadsFor(strips.size()), work);
    return std::all_of(strips.begin(), strips.end(), [](const Strip& s) { return s.ok; });
}

bool writeAll(std::FILE* file, int width, int height, const std::vector<Strip>& strips) {
    static constexpr uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    uint8_t header[13] = {};
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header + 4, static_cast<uint32_t>(height));
    header[8] = 8; // bits a sample
    header[9] = 2; // RGB; compression, filter and interlace methods stay 0
    // The zlib stream's own header: deflate with a 32 KiB window at the fastest level.
    static constexpr uint8_t zlibHeader[2] = {0x78, 0x01};
    uLong adler = 1;
    for (const Strip& strip : strips)
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawSize));
    uint8_t trailer[4];
    putBigEndian(trailer, static_cast<uint32_t>(adler));
    if (std::fwrite(signature, 1, 8, file) != 8 || !writeChunk(file, "IHDR", header, sizeof header) ||
        !writeChunk(file, "IDAT", zlibHeader, sizeof zlibHeader))
        return false;
    for (const Strip& strip : strips) {
        if (!writeChunk(file, "IDAT", strip.deflated.data(), strip.deflated.size()))
            return false;
    }
    return writeChunk(file, "IDAT", trailer, sizeof trailer) && writeChunk(file, "IEND", nullptr, 0);
}

} // namespace

bool writePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
              std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "screenshot: nothing has been drawn";
        return false;
    }
    std::vector<Strip> strips;
    if (!compressAll(pixels, width, height, pitch, strips)) {
        error = "screenshot: cannot compress the picture (out of memory)";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "screenshot: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = writeAll(file, width, height, strips);
    int writeErrno = errno;
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        error = "screenshot: cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

} // namespace purrnal
