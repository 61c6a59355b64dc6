/*
 * Loads atlases, images, fonts and JSON, and hands them out by name, drawing a placeholder for a
 * texture it does not have. A picture goes from its path through the choice of content set to a
 * decoded surface, then to a texture source that the named textures share. A worker may decode
 * queued pictures ahead of the loads; a mutex guards that queue and its counts. Picture and font
 * requests are recorded in order, so that a second manager can replay them at another scale and
 * have its texels moved into the textures already in use.
 */
#include "engine/assets/AssetManager.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "engine/assets/ContentSet.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/core/Log.h"
#include "engine/display/ChangeClock.h"
#include "engine/core/OutsideInput.h"
#include "engine/core/SdlThreads.h"
#include "engine/text/BitmapFont.h"

namespace eng {

namespace {
constexpr int kPlaceholderSize = 32;
constexpr int kPlaceholderCheck = 8;

// Keeps the trailing slash, so a page name can be appended directly: "a/b/page.xml" gives "a/b/".
// A path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Accepts the prefix followed by exactly four digits. For the prefix "run", "run0007" is a frame,
// while "run07" and "runner0007" are not.
bool isFrameName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // The cast matters: isdigit is undefined for a negative char, which a byte of a non-ASCII
        // name can be.
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// A required non-negative number attribute; false when it is missing or not a number.
bool numberAttr(const pugi::xml_node& n, const char* key, double* out) {
    const pugi::xml_attribute a = n.attribute(key);
    if (!a) return false;
    const std::string text = a.value();
    char* end = nullptr;
    // The whole text has to be a number, so "12px" fails at the end check. Empty text needs its
    // own test, because strtod leaves end on the terminator there as well. *out is written only on
    // success, and callers rely on that to keep a default.
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}
}  // namespace

AssetManager::AssetManager(SDL_Renderer* renderer, std::string basePath)
    : renderer_(renderer), basePath_(std::move(basePath)) {
    // resolve() joins by plain concatenation, so a base path that is not empty has to end in a
    // slash.
    if (!basePath_.empty() && basePath_.back() != '/') basePath_ += '/';
}

// The worker holds a raw pointer to this manager, so it has to be joined before the members go.
AssetManager::~AssetManager() { endPrefetch(); }

std::string AssetManager::resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/') return path;
    return basePath_ + path;
}

std::optional<std::string> AssetManager::readFile(const std::string& path) {
#if defined(__ANDROID__)
    // A relative path is inside the package, which only SDL reads.
    if (path.empty() || path[0] != '/') return readPackaged(path);
#endif
    // A folder, a pipe or a device where a file should be would hang the game or exhaust its
    // memory; so would a file far larger than any the game has.
    std::string why;
    // On failure `why` holds the rest of a sentence, which the log line completes after "it".
    auto data = readOutsideFile(path, kMaxFileBytes, &why);
    if (!data) Log::write("Assets: cannot read " + path + ": it " + why);
    return data;
}

std::optional<std::string> AssetManager::readPackaged(const std::string& path) {
    if (const std::string why = fileRefusal(path); !why.empty()) {
        Log::write("Assets: cannot read " + path + ": it " + why);
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Log::write("Assets: cannot open " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    std::string data;
    // The size only serves to reserve memory. It may be unknown (negative), so the limit is
    // enforced again while reading.
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && static_cast<std::uint64_t>(size) <= kMaxFileBytes)
        data.reserve(static_cast<std::size_t>(size));
    char buf[16384];
    for (;;) {
        const std::size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
        if (n == 0) break;
        data.append(buf, n);
        // Checked after each block, so the data passes the limit by at most one 16 KiB buffer
        // before the read is given up.
        if (data.size() > kMaxFileBytes) {
            SDL_RWclose(rw);
            Log::write("Assets: cannot read " + path + ": it is larger than the " +
                       std::to_string(kMaxFileBytes) + " bytes a file may have");
            return std::nullopt;
        }
    }
    SDL_RWclose(rw);
    return data;
}

namespace {

// Decoded pictures by path and content, kept for the life of the process when asked for: a
// second asset manager (every test that boots the game) reads the file again but skips decoding
// the same large atlas page. Small pictures are not kept. Workers decode at the same time.
struct DecodedPicture {
    // Hash of the file's bytes, not of the pixels: a file that changed under the same path no
    // longer matches and is decoded again.
    std::size_t hash = 0;
    SDL_Surface* surface = nullptr;
};
struct DecodedPictures : std::unordered_map<std::string, DecodedPicture> {
    ~DecodedPictures() {
        for (auto& [path, d] : *this) SDL_FreeSurface(d.surface);
    }
};
DecodedPictures& decodedPictures() {
    static DecodedPictures cache;
    return cache;
}
// Compared with the size of the file as stored, not of the decoded pixels: a file of 65535 bytes
// is not kept, one of 65536 is.
constexpr std::size_t kCacheFromBytes = 64 * 1024;
// Guards both the map and keepDecoded. It is not recursive, so keepsDecodedPictures() must not be
// called with it held.
std::mutex decodedPicturesMutex;
bool keepDecoded = false;
std::atomic<bool> decodeLater{false};

// Width and height from a PNG's header (its signature, then the IHDR chunk first of all);
// false when the file does not start as a PNG does.
bool pngSize(const std::string& path, int* w, int* h) {
    if (!fileRefusal(path).empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // type at 12, then the width at 16 and the height at 20.
    unsigned char head[24];
    const bool read = SDL_RWread(rw, head, 1, sizeof head) == sizeof head;
    SDL_RWclose(rw);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores numbers with the high byte first: 00 00 04 00 is 1024. Each byte is widened
    // before its shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int.
    auto word = [&head](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    const std::uint32_t pw = word(16), ph = word(20);
    // Larger than any texture a renderer makes: read by the decoder, which will refuse it.
    if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
    *w = int(pw);
    *h = int(ph);
    return true;
}

// The placeholder's magenta and black checks.
SDL_Surface* placeholderSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        for (int y = 0; y < kPlaceholderSize; ++y) {
            // Rows are found by the pitch, as SDL may make a row longer than its pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kPlaceholderSize; ++x) {
                // The checks are 8 pixels wide, 4 by 4 in all. Pixel (10, 3) lies in check (1, 0),
                // whose sum is odd, so it is black; (0, 0) is magenta.
                const bool odd = ((x / kPlaceholderCheck) + (y / kPlaceholderCheck)) % 2;
                row[x] = odd ? 0xff000000u : 0xffff00ffu;
            }
        }
    }
    return s;
}

// How a texture of a picture file is made again after a device reset: from the file.
TextureSource::Reload reloadOf(const std::string& path, SDL_Surface* (*decode)(const std::string&)) {
    return [path, decode] { return decode(path); };
}

// One worker, at most one picture ahead of the loads: decoding overlaps the making of the previous
// texture, at the cost of holding one more decoded picture at the peak than loading in turn.
constexpr int kPrefetchWorkers = 1;

// Whether every pixel of the region is fully opaque (a picture the display need not draw under).
bool regionOpaque(SDL_Surface* s, const Rect& r) {
    if (!s || !s->format) return false;
    const SDL_PixelFormat* f = s->format;
    const bool keyed = SDL_HasColorKey(s) == SDL_TRUE;
    // Without alpha bits or a colour key no pixel can be see-through. One-byte formats are left
    // out because their palette entries may carry alpha.
    if (f->BytesPerPixel > 1 && f->Amask == 0 && !keyed) return true;
    const int x0 = int(r.x), y0 = int(r.y), x1 = int(r.x + r.width), y1 = int(r.y + r.height);
    if (x0 < 0 || y0 < 0 || x1 > s->w || y1 > s->h) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    if (f->BytesPerPixel == 4 && f->Amask && !keyed) {
        // The pictures as decoded: one word a pixel, opaque where every alpha bit is set.
        for (int y = y0; y < y1 && opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch);
            // Starts from the alpha mask, so the colour bits drop out at the first AND. With a
            // mask of 0xff000000, one pixel of alpha 0xfe leaves 0xfe000000, which differs from
            // the mask, and the scan ends after that row.
            Uint32 all = f->Amask;
            for (int x = x0; x < x1; ++x) all &= row[x];
            opaque = all == f->Amask;
        }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        return opaque;
    }
    // Palette, 16-bit, 24-bit and colour-keyed pictures: each pixel is put together as a raw value
    // first, because the key is compared with that value and not with the colour.
    for (int y = y0; y < y1 && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = x0; x < x1; ++x) {
            Uint32 px = 0;
            const Uint8* p = row + x * f->BytesPerPixel;
            switch (f->BytesPerPixel) {
                case 1: px = *p; break;
                case 2: px = *reinterpret_cast<const Uint16*>(p); break;
                case 3: px = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16; break;
                default: px = *reinterpret_cast<const Uint32*>(p); break;
            }
            Uint32 key = 0;
            if (keyed && SDL_GetColorKey(s, &key) == 0 && px == key) {
                opaque = false;
                break;
            }
            Uint8 cr, cg, cb, ca;
            // SDL looks up palette entries here and reports 255 for a format without alpha, so one
            // test covers them all.
            SDL_GetRGBA(px, f, &cr, &cg, &cb, &ca);
            if (ca != 255) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

void AssetManager::keepDecodedPictures(bool keep) {
    std::lock_guard<std::mutex> lock(decodedPicturesMutex);
    keepDecoded = keep;
    if (!keep) decodedPictures().clear();
}

bool AssetManager::keepsDecodedPictures() {
    std::lock_guard<std::mutex> lock(decodedPicturesMutex);
    return keepDecoded;
}

// A setting for the whole process, read by each manager when it opens or queues a picture. Sources
// that exist already are not changed by it.
void AssetManager::decodeOnFirstDraw(bool later) { decodeLater = later; }
bool AssetManager::decodesOnFirstDraw() { return decodeLater; }

// When decoding is put off, the source is made from the size in the header alone, which is enough
// to check and lay out its regions. A file whose PNG header cannot be read is decoded now. Null
// means that the picture could not be loaded.
std::shared_ptr<TextureSource> AssetManager::openPicture(const std::string& file) {
    int w = 0, h = 0;
    if (decodesOnFirstDraw() && pngSize(file, &w, &h))
        return std::make_shared<TextureSource>(renderer_, w, h, reloadOf(file, decodeFile));
    SDL_Surface* surface = loadSurface(file);
    if (!surface) return nullptr;
    return std::make_shared<TextureSource>(renderer_, surface, reloadOf(file, decodeFile));
}

// Completes the opaque flags of textures whose source had no pixels when they were made. For a
// source that is already decoded it does nothing, as the flag was computed directly.
void AssetManager::opacityWhenDecoded(const std::shared_ptr<TextureSource>& source,
                                      const std::vector<std::shared_ptr<Texture>>& textures) {
    if (!source->pending() || textures.empty()) return;
    // Weak, because each texture holds its source: a callback kept by the source with strong
    // references would close a ring that keeps both alive.
    std::vector<std::weak_ptr<Texture>> held(textures.begin(), textures.end());
    source->onDecoded([held = std::move(held)](SDL_Surface* pixels) {
        for (const auto& w : held)
            if (const auto t = w.lock()) t->opaque = regionOpaque(pixels, t->region);
    });
}

// Queues the picture files behind the given paths: the pages of an .xml atlas or a .fnt font, or
// else the file itself. loadSurface() finds an entry by comparing path strings, so the paths are
// built with the same steps as in the loads. The queue should follow the order of the loads, since
// taking a picture drops the decoded ones before it.
void AssetManager::prefetchPictures(const std::vector<std::string>& paths) {
    if (decodesOnFirstDraw()) return;  // nothing is decoded before it is drawn
    std::lock_guard<std::mutex> lock(prefetchMutex_);
    for (const std::string& p : paths) {
        int scale = 1;
        const std::string file = setFile(resolve(p), &scale);
        auto endsWith = [&file](const char* ext) {
            return file.size() > 4 && file.compare(file.size() - 4, 4, ext) == 0;
        };
        if (endsWith(".xml")) {
            for (const std::string& page : atlasPageFiles(file)) prefetched_.push_back({page});
        } else if (endsWith(".fnt")) {
            for (const std::string& page : fontPageFiles(file)) prefetched_.push_back({page});
        } else {
            prefetched_.push_back({file});
        }
    }
    // Workers that found the queue empty have ended; start what the new pictures need. They are
    // SDL's threads, so that what SDL keeps for each thread (its error text) goes with it.
    const std::size_t waiting = prefetched_.size() - prefetchNext_;
    // Starts a worker only if one is needed: with one allowed, three pictures waiting and none
    // running, it starts one; with nothing waiting, none. The count is changed under the mutex
    // here and in decodeAhead(), so a worker about to end is not mistaken for one that will take
    // the new entries.
    while (prefetchRunning_ < std::min<std::size_t>(kPrefetchWorkers, waiting)) {
        prepareSdlForThreads();
        SDL_Thread* t = SDL_CreateThread(
            [](void* self) {
                static_cast<AssetManager*>(self)->decodeAhead();
                return 0;
            },
            "sc-decode", this);
        if (!t) break;
        prefetchWorkers_.push_back(t);
        ++prefetchRunning_;
    }
    // No worker at all (the system refused a thread): every load decodes its own picture.
    if (prefetchRunning_ == 0) prefetched_.resize(prefetchNext_);
}

// The worker's loop: wait until no decoded picture is left untaken, claim the next entry, decode
// it without the lock, then publish the result. It ends when asked to stop or when the queue is
// used up.
void AssetManager::decodeAhead() {
    for (;;) {
        std::size_t i;
        std::string path;
        {
            std::unique_lock<std::mutex> l(prefetchMutex_);
            prefetchDone_.wait(l, [this] {
                if (prefetchStop_) return true;
                // Only an entry that has a surface holds the worker back. A picture that failed to
                // decode is done with no surface, so it does not block those after it.
                for (const Prefetched& p : prefetched_)
                    if (p.done && p.surface) return false;  // one is waiting to be taken
                return true;
            });
            if (prefetchStop_ || prefetchNext_ >= prefetched_.size()) {
                --prefetchRunning_;
                return;
            }
            // Claimed by index, and the path copied, while the lock is held: the vector may grow
            // and move its entries during the decode.
            i = prefetchNext_++;
            path = prefetched_[i].path;
            counts_.files.push_back(path);
        }
        SDL_Surface* s = decodeFile(path);
        {
            std::lock_guard<std::mutex> l(prefetchMutex_);
            // The surface is set before done, both under the lock, so a load that sees done also
            // sees the result.
            prefetched_[i].surface = s;
            prefetched_[i].done = true;
        }
        prefetchDone_.notify_all();
    }
}

// Stops and joins the workers, frees what they decoded and nobody took, and leaves the queue ready
// for use again. The lock is released before the join, because a worker needs it to see the stop
// flag and leave.
void AssetManager::endPrefetch() {
    {
        std::lock_guard<std::mutex> lock(prefetchMutex_);
        prefetchStop_ = true;
    }
    prefetchDone_.notify_all();
    for (SDL_Thread* w : prefetchWorkers_) SDL_WaitThread(w, nullptr);
    prefetchWorkers_.clear();
    std::lock_guard<std::mutex> lock(prefetchMutex_);
    for (auto& p : prefetched_) {
        if (!p.surface) continue;
        SDL_FreeSurface(p.surface);
        ++counts_.droppedAhead;
    }
    prefetched_.clear();
    prefetchNext_ = 0;
    prefetchStop_ = false;
}

AssetManager::DecodeCounts AssetManager::decodeCounts() const {
    std::lock_guard<std::mutex> lock(prefetchMutex_);
    return counts_;
}

// Takes the picture from the queue if it was put there, waiting for the worker when it is not
// ready yet; otherwise decodes it on the calling thread. The caller owns the surface. A null from
// the worker is returned as it is, with no second try here.
SDL_Surface* AssetManager::loadSurface(const std::string& path) {
    {
        std::unique_lock<std::mutex> lock(prefetchMutex_);
        for (std::size_t i = 0; i < prefetched_.size(); ++i) {
            Prefetched& p = prefetched_[i];
            if (p.path != path) continue;
            // Pictures decoded ahead of this one and not asked for (their atlas failed) are
            // dropped, so the worker can go on; asked for later, they are decoded again.
            for (;;) {
                bool dropped = false;
                // Without this the two threads would wait for each other. Take a queue of A, B, C
                // with A decoded and B asked for: the worker rests until A is taken, and this load
                // waits for B. Dropping A lets the worker go on to B.
                for (std::size_t j = 0; j < i; ++j) {
                    Prefetched& skipped = prefetched_[j];
                    if (!skipped.done || skipped.path.empty()) continue;
                    if (skipped.surface) {
                        SDL_FreeSurface(skipped.surface);
                        ++counts_.droppedAhead;
                    }
                    skipped.surface = nullptr;
                    skipped.path.clear();
                    dropped = true;
                }
                if (dropped) prefetchDone_.notify_all();
                if (p.done) break;
                // Gives up the lock while it waits, so more entries may be done on waking; the
                // loop therefore looks for pictures to drop again before it tests p.
                prefetchDone_.wait(lock);
            }
            SDL_Surface* s = p.surface;
            p.surface = nullptr;
            p.path.clear();  // taken: a second load of the same file decodes it again
            if (s) ++counts_.takenAhead;
            lock.unlock();
            prefetchDone_.notify_all();  // the worker may go on to the next picture
            return s;
        }
        // Noted here only for a picture that was not in the queue; the worker notes its own when
        // it claims them. Each decode is thus counted once.
        counts_.files.push_back(path);
    }
    return decodeFile(path);
}

// Runs on the worker as well as on the loading thread, and as the reload step of a source, so it
// uses no manager state. The file is read every time; the cache saves only the decoding.
SDL_Surface* AssetManager::decodeFile(const std::string& path) {
    const auto bytes = readFile(path);
    if (!bytes) return nullptr;
    const std::size_t hash = std::hash<std::string>{}(*bytes);
    const bool cacheable = keepsDecodedPictures() && bytes->size() >= kCacheFromBytes;
    if (cacheable) {
        // The lock covers the look-up and the copy, not the decoding below, so threads can decode
        // different pictures at once. If two decode the same one, the later stores its copy over
        // the earlier.
        std::lock_guard<std::mutex> lock(decodedPicturesMutex);
        auto it = decodedPictures().find(path);
        // Hands out a copy, since the caller frees its surface and the cached one has to remain.
        if (it != decodedPictures().end() && it->second.hash == hash)
            return SDL_DuplicateSurface(it->second.surface);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    std::string why;
    SDL_Surface* s = PictureLibrary::decode(rw, &why);
    if (!s) {
        Log::write("Assets: cannot decode the picture " + path + ": " + why);
        return nullptr;
    }
    if (cacheable) {
        std::lock_guard<std::mutex> lock(decodedPicturesMutex);
        DecodedPicture& d = decodedPictures()[path];
        // The entry may hold the picture of an older version of the file; its surface is a raw
        // pointer and has to be freed before it is overwritten.
        if (d.surface) SDL_FreeSurface(d.surface);
        d.hash = hash;
        d.surface = SDL_DuplicateSurface(s);
    }
    return s;
}

// Only sets the scale for loads that follow. Textures loaded before keep what they have;
// wantContentSet() is the way to change those.
void AssetManager::chooseContentSet(int drawW, int drawH, int designW, int designH) {
    contentScale_ = ContentSet::choose(drawW, drawH, designW, designH);
    Log::write("Assets: the " + std::to_string(contentScale_) + "x pictures for a " +
               std::to_string(drawW) + "x" + std::to_string(drawH) + " drawable");
}

// Gives the path in the current set together with the scale of the file really chosen. Callers
// have to use that scale and not contentScale_, because a file absent from the dense set comes
// back as the 1x one with scale 1.
std::string AssetManager::setFile(const std::string& path, int* scale) const {
    *scale = 1;
    if (contentScale_ == 1) return path;
    const std::string dense = ContentSet::pathFor(path, contentScale_);
    // Probed quietly: a set without this file (a test's own folder) keeps the 1x one.
    SDL_RWops* rw = SDL_RWFromFile(dense.c_str(), "rb");
    if (!rw) {
        Log::once("no-dense:" + path, "Assets: no " + dense + ", the 1x file is used");
        return path;
    }
    SDL_RWclose(rw);
    *scale = contentScale_;
    return dense;
}

// Lists an atlas's pages for decoding ahead, choosing between <Page> elements and the root as
// loadAtlasFile() does. XML that does not parse gives an empty list without a message of its own;
// the load itself reports it.
std::vector<std::string> AssetManager::atlasPageFiles(const std::string& xmlFile) {
    std::vector<std::string> files;
    const auto xml = readFile(xmlFile);
    pugi::xml_document doc;
    if (!xml || !doc.load_buffer(xml->data(), xml->size())) return files;
    const pugi::xml_node root = doc.child("TextureAtlas");
    auto add = [&](const pugi::xml_node& node) {
        const std::string imagePath = node.attribute("imagePath").value();
        if (!imagePath.empty()) files.push_back(folderOf(xmlFile) + imagePath);
    };
    if (root.child("Page"))
        for (const pugi::xml_node& page : root.children("Page")) add(page);
    else if (root)
        add(root);
    return files;
}

std::vector<std::string> AssetManager::fontPageFiles(const std::string& fntFile) {
    std::vector<std::string> files;
    const auto text = readFile(fntFile);
    if (!text) return files;
    for (const std::string& page : BitmapFont::pageFiles(*text)) {
        const std::string file = folderOf(fntFile) + page;
        // loadFontFile() opens a page once however often it is named. A second decoded copy would
        // go untaken and hold up the worker.
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    return files;
}

// The order of the requests matters: a staged set queues its pictures and replays its loads in
// this same order.
void AssetManager::remember(Request r) {
    requests_.push_back(std::move(r));
}

// The request is recorded before the outcome is known, so an atlas that fails at one scale is
// still tried when the other set is loaded.
bool AssetManager::loadAtlas(const std::string& pngPath, const std::string& xmlPath) {
    remember({Request::Atlas, "", pngPath, xmlPath});
    int scale = 1;
    const std::string plainXml = resolve(xmlPath);
    const std::string xmlFile = setFile(plainXml, &scale);
    // A given image path is used only at 1x. A dense atlas names its own pages, so an empty path
    // is passed for it below.
    if (scale == 1) return loadAtlasFile(pngPath.empty() ? "" : resolve(pngPath), xmlFile, 1);
    if (loadAtlasFile("", xmlFile, scale)) return true;
    // A broken dense atlas registers nothing: the plain one stands in.
    Log::write("Assets: atlas " + xmlFile + " not loaded, the 1x atlas is used");
    return loadAtlasFile(pngPath.empty() ? "" : resolve(pngPath), plainXml, 1);
}

// Reads and checks everything into local lists, and puts it into the manager only at the end. Each
// early return therefore leaves sources_, textures_ and sequences_ as they were.
bool AssetManager::loadAtlasFile(const std::string& png, const std::string& xmlFile, int scale) {
    const auto xml = readFile(xmlFile);
    if (!xml) return false;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml->data(), xml->size());
    if (!parsed) {
        Log::write("Assets: atlas " + xmlFile + " is not valid XML (" + parsed.description() +
                   " at byte " + std::to_string(parsed.offset) + "), skipped");
        return false;
    }
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        Log::write("Assets: atlas " + xmlFile + " has no TextureAtlas element, skipped");
        return false;
    }
    // One page (the root itself, its image given or named by imagePath) or several <Page>s.
    std::vector<std::pair<pugi::xml_node, std::string>> pages;
    // The given image applies only to an atlas without <Page> elements; with several pages each
    // one has to name its own image.
    if (root.child("Page")) {
        for (const pugi::xml_node& p : root.children("Page")) pages.emplace_back(p, "");
    } else {
        pages.emplace_back(root, png);
    }
    for (auto& [node, file] : pages) {
        if (!file.empty()) continue;
        const std::string imagePath = node.attribute("imagePath").value();
        if (imagePath.empty()) {
            Log::write("Assets: atlas " + xmlFile + " names no image, skipped");
            return false;
        }
        file = folderOf(xmlFile) + imagePath;
    }
    // Every page is read before any name is registered, so a missing page leaves nothing behind.
    // A page's texture is made and its pixels dropped before the next page is read: the decoded
    // pixels of one page at a time, never of the whole atlas.
    std::vector<std::shared_ptr<TextureSource>> sources;
    std::vector<std::shared_ptr<Texture>> found;
    for (const auto& page : pages) {
        auto source = openPicture(page.second);
        if (!source) return false;
        // Marks where this page's textures begin in the shared list, so that only they are tied to
        // this page's source.
        const std::size_t first = found.size();
        readSubTextures(page.first, source, xmlFile, scale, found);
        opacityWhenDecoded(source, {found.begin() + first, found.end()});
        // Has to follow readSubTextures(), which reads the surface to find which regions are
        // opaque.
        source->dropPixels();
        sources.push_back(std::move(source));
    }
    for (auto& s : sources) sources_.push_back(std::move(s));
    for (auto& t : found) textures_[t->name] = std::move(t);
    // An atlas without usable sub-textures is logged but still counts as loaded. When names were
    // added, the cached sequences are dropped, since a new frame may belong to one of them.
    if (found.empty())
        Log::write("Assets: atlas " + xmlFile + " gave no sub-textures");
    else
        sequences_.clear();
    return true;
}

// Turns a page's entries into textures, skipping and logging the ones it cannot use, so one bad
// entry does not cost the atlas.
void AssetManager::readSubTextures(const pugi::xml_node& page,
                                   const std::shared_ptr<TextureSource>& source,
                                   const std::string& xmlFile, int scale,
                                   std::vector<std::shared_ptr<Texture>>& found) const {
    for (const pugi::xml_node& n : page.children("SubTexture")) {
        const std::string name = n.attribute("name").value();
        double x, y, w, h;
        if (name.empty() || !numberAttr(n, "x", &x) || !numberAttr(n, "y", &y) ||
            !numberAttr(n, "width", &w) || !numberAttr(n, "height", &h)) {
            Log::write("Assets: atlas " + xmlFile + ": sub-texture \"" + name +
                       "\" lacks a name, x, y, width or height, skipped");
            continue;
        }
        // Compared in texels against the whole page: x = 100 with a width of 30 does not fit an
        // image 128 wide.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > source->width() ||
            y + h > source->height()) {
            Log::write("Assets: atlas " + xmlFile + ": sub-texture \"" + name +
                       "\" lies outside its " + std::to_string(source->width()) + "x" +
                       std::to_string(source->height()) + " image, skipped");
            continue;
        }
        // Names from this atlas are still only in `found`, so both places have to be searched to
        // catch a name repeated within one file.
        const bool again = textures_.count(name) ||
                           std::any_of(found.begin(), found.end(),
                                       [&name](const auto& t) { return t->name == name; });
        if (again) {
            Log::write("Assets: atlas " + xmlFile + ": sub-texture \"" + name +
                       "\" is already loaded, the first one stays");
            continue;
        }
        // The region stays in texels; sizes and pivot are design pixels.
        auto t = std::make_shared<Texture>();
        t->name = name;
        t->source = source;
        t->region = {x, y, w, h};
        // At scale 2 a region 128 texels wide becomes a texture 64 wide, so layouts do not depend
        // on the set in use.
        t->width = w / scale;
        t->height = h / scale;
        // The pivot is optional: numberAttr() leaves the texture's default in place when the
        // attribute is absent or malformed.
        numberAttr(n, "pivotX", &t->pivotX);
        numberAttr(n, "pivotY", &t->pivotY);
        t->pivotX /= scale;
        t->pivotY /= scale;
        t->opaque = regionOpaque(source->surface(), t->region);
        found.push_back(std::move(t));
    }
}

bool AssetManager::loadImage(const std::string& name, const std::string& pngPath) {
    // Tested before the request is recorded, so a refused duplicate is not replayed for another
    // content set.
    if (textures_.count(name)) {
        Log::write("Assets: image \"" + name + "\" is already loaded, the first one stays");
        return false;
    }
    remember({Request::Image, name, pngPath, ""});
    int scale = 1;
    const std::string plain = resolve(pngPath);
    std::string file = setFile(plain, &scale);
    std::shared_ptr<TextureSource> source = openPicture(file);
    if (!source && scale != 1) {
        scale = 1;  // a broken dense picture: the plain one stands in
        file = plain;
        source = openPicture(plain);
    }
    if (!source) return false;
    sources_.push_back(source);
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->source = source;
    t->region = {0, 0, double(source->width()), double(source->height())};
    t->width = double(source->width()) / scale;
    t->height = double(source->height()) / scale;
    // Reads the pixels, so it has to come before dropPixels(). A source still waiting to be
    // decoded gets its flag from opacityWhenDecoded().
    t->opaque = regionOpaque(source->surface(), t->region);
    opacityWhenDecoded(source, {t});
    source->dropPixels();
    textures_[name] = std::move(t);
    sequences_.clear();
    return true;
}

// Tries the current set first, then the 1x files if a dense font fails; at 1x a failure is final.
bool AssetManager::loadFont(const std::string& name, const std::string& fntPath) {
    remember({Request::Font, name, fntPath, ""});
    int scale = 1;
    const std::string plain = resolve(fntPath);
    const std::string fntFile = setFile(plain, &scale);
    if (loadFontFile(name, fntFile, scale)) return true;
    if (scale == 1) return false;
    Log::write("Assets: font " + fntFile + " not loaded, the 1x font is used");
    return loadFontFile(name, plain, 1);
}

bool AssetManager::loadFontFile(const std::string& name, const std::string& fntFile, int scale) {
    const auto text = readFile(fntFile);
    if (!text) return false;
    std::map<std::string, TexturePtr> pages;
    for (const std::string& page : BitmapFont::pageFiles(*text)) {
        // Several entries may name the same page; one texture serves them all.
        if (pages.count(page)) continue;
        const std::string file = folderOf(fntFile) + page;
        auto source = openPicture(file);
        if (!source) {
            Log::write("Assets: font " + fntFile + " skipped: its page " + page +
                       " cannot be read");
            return false;
        }
        source->dropPixels();
        sources_.push_back(source);
        auto t = std::make_shared<Texture>();
        t->name = page;
        t->source = source;
        t->region = {0, 0, double(source->width()), double(source->height())};
        // Page sizes stay in texels here, unlike those of images. The scale goes to
        // BitmapFont::parse() instead.
        t->width = source->width();
        t->height = source->height();
        pages[page] = std::move(t);
    }
    std::string error;
    std::shared_ptr<BitmapFont> font = BitmapFont::parse(*text, pages, &error, scale);
    if (!font) {
        Log::write("Assets: font " + fntFile + " does not parse (" + error + "), skipped");
        return false;
    }
    fonts_[name] = font;
    // A set loaded beside the one in use is not shown before it is whole.
    if (!staged_) BitmapFont::registerFont(name, font);
    return true;
}

bool AssetManager::loadJson(const std::string& name, const std::string& path) {
    const std::string file = resolve(path);
    const auto text = readFile(file);
    if (!text) return false;
    std::string why;
    // A parse failure is reported as a discarded value together with a reason. Returning then
    // keeps whatever document the name had before.
    nlohmann::json j = parseJson(*text, &why);
    if (j.is_discarded()) {
        Log::write("Assets: " + file + " is not valid JSON (" + why + "), \"" + name + "\" skipped");
        return false;
    }
    json_[name] = std::move(j);
    return true;
}

bool AssetManager::addJson(const std::string& name, const std::string& text) {
    std::string why;
    nlohmann::json j = parseJson(text, &why);
    if (j.is_discarded()) {
        Log::write("Assets: JSON \"" + name + "\" does not parse (" + why + "), skipped");
        return false;
    }
    json_[name] = std::move(j);
    return true;
}

// Clears waiting text and any old error, so that nothing of an earlier document under this name
// remains.
void AssetManager::addParsedJson(const std::string& name, nlohmann::json document) {
    jsonTexts_.erase(name);
    jsonErrors_.erase(name);
    json_[name] = std::move(document);
}

// Stores the text unparsed; the first getObject() or jsonError() for the name parses it. An
// earlier document is erased, or getObject() would find that one first. `context` becomes the
// start of the log line if parsing fails.
void AssetManager::addJsonText(const std::string& name, std::string text, std::string context) {
    json_.erase(name);
    jsonErrors_.erase(name);
    jsonTexts_[name] = JsonText{std::move(text), std::move(context)};
}

std::string AssetManager::jsonError(const std::string& name) const {
    getObject(name);  // a document not asked for yet is parsed now
    const auto it = jsonErrors_.find(name);
    return it == jsonErrors_.end() ? "" : it->second;
}

// Does not return null: an unknown name gives the shared placeholder, and is logged once.
TexturePtr AssetManager::getTexture(const std::string& name) {
    const auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Log::once("missing-texture:" + name, "Assets: no texture \"" + name + "\", placeholder drawn");
    return placeholder();
}

bool AssetManager::hasTexture(const std::string& name) const {
    return textures_.count(name) > 0;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& t : textures_) {
        if (isFrameName(t.first, prefix)) names.push_back(t.first);
    }
    // Exactly four digits each, so the text order of the numbers is their numeric order.
    std::sort(names.begin(), names.end());
    return names;
}

// The result has at least one entry, the placeholder if no frame matches. sharedFrames() depends
// on this when it looks at the front.
std::vector<TexturePtr> AssetManager::getTextures(const std::string& prefix) {
    std::vector<TexturePtr> out;
    for (const std::string& n : getTextureNames(prefix)) out.push_back(textures_.at(n));
    if (out.empty()) {
        Log::once("missing-frames:" + prefix,
                  "Assets: no frames \"" + prefix + "0000\"..., placeholder drawn");
        out.push_back(placeholder());
    }
    return out;
}

std::vector<TexturePtr> AssetManager::frameSequence(const std::string& prefix) {
    return *sharedFrames(prefix);
}

// Callers asking for the same prefix share one list. Clearing sequences_ after a load does not
// disturb a list already handed out, because its holders keep it alive.
std::shared_ptr<const std::vector<TexturePtr>> AssetManager::sharedFrames(const std::string& prefix) {
    const auto it = sequences_.find(prefix);
    if (it != sequences_.end()) return it->second;
    auto frames = std::make_shared<const std::vector<TexturePtr>>(getTextures(prefix));
    // A missing sequence is not kept: it is asked for again (and logged once) as before.
    if (!frames->front()->placeholder) sequences_.emplace(prefix, frames);
    return frames;
}

std::vector<std::string> AssetManager::allTextureNames() const {
    std::vector<std::string> names;
    names.reserve(textures_.size());
    for (const auto& t : textures_) names.push_back(t.first);
    std::sort(names.begin(), names.end());
    return names;
}

// Const to its callers, yet it moves a document from waiting text to parsed on first use. The
// pointer leads into json_, so it ends when addJsonText() erases that name.
const nlohmann::json* AssetManager::getObject(const std::string& name) const {
    if (const auto it = json_.find(name); it != json_.end()) return &it->second;
    const auto t = jsonTexts_.find(name);
    if (t == jsonTexts_.end()) return nullptr;
    std::string why;
    nlohmann::json j = parseJson(t->second.text, &why);
    const std::string context = std::move(t->second.context);
    // Erased before the result is tested, so bad text is parsed and logged once. Later calls find
    // neither text nor document and return null, while jsonError() still has the reason.
    jsonTexts_.erase(t);
    if (j.is_discarded()) {
        jsonErrors_[name] = why;
        Log::write(context + " does not decode as JSON " + why + "; skipped");
        return nullptr;
    }
    return &(json_[name] = std::move(j));
}

// Null for an unknown name; unlike textures, fonts have no placeholder.
std::shared_ptr<BitmapFont> AssetManager::getFont(const std::string& name) const {
    const auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

// Made on first need and then shared. Its source joins sources_ so that a device reset makes it
// again along with the rest, from code and not from a file.
TexturePtr AssetManager::placeholder() {
    if (placeholder_) return placeholder_;
    auto source = std::make_shared<TextureSource>(renderer_, placeholderSurface(),
                                                  [] { return placeholderSurface(); });
    source->dropPixels();
    sources_.push_back(source);
    auto t = std::make_shared<Texture>();
    t->name = "placeholder";
    t->source = source;
    t->region = {0, 0, double(kPlaceholderSize), double(kPlaceholderSize)};
    t->width = t->height = kPlaceholderSize;
    t->placeholder = true;
    placeholder_ = std::move(t);
    return placeholder_;
}

// The new renderer is stored first, because beginStaging() below passes it to the staged manager.
// A source that fails is counted and the rest are still tried.
void AssetManager::recreateTextures(SDL_Renderer* renderer) {
    renderer_ = renderer;
    int failed = 0;
    for (const auto& s : sources_) {
        if (!s->recreate(renderer)) ++failed;
    }
    if (failed)
        Log::write("Assets: " + std::to_string(failed) + " textures could not be recreated");
    // The other set, half loaded, was made for the device that is gone: it starts again for the
    // new one, so what is switched to is whole.
    if (staging_) {
        Log::write("Assets: the " + std::to_string(stagingScale_) +
                   "x pictures being loaded start again after the device reset");
        beginStaging(stagingScale_);
    }
}

void AssetManager::wantContentSet(int scale) {
    // There are two sets only: 2 or more means the 2x one, anything less the 1x one.
    scale = scale >= 2 ? 2 : 1;
    if (scale == wantedContentSet()) return;
    // Example: the 1x set is shown, the 2x set is half loaded and 1x is wanted again. The shown
    // textures were not touched, so dropping the staged manager is enough.
    if (scale == contentScale_) {  // back across the rule before the other set was in
        Log::write("Assets: back to the " + std::to_string(scale) +
                   "x pictures before the other set was in; its loading is dropped");
        staging_.reset();
        return;
    }
    ++setsBegun_;
    Log::write("Assets: loading the " + std::to_string(scale) + "x pictures beside the " +
               std::to_string(contentScale_) + "x ones");
    beginStaging(scale);
}

// Creates a second manager for the other scale and queues its pictures for decoding. Nothing shown
// changes until continueContentSet() has replayed the last request.
void AssetManager::beginStaging(int scale) {
    staging_.reset();  // joins its decoding first
    staging_ = std::make_unique<AssetManager>(renderer_, basePath_);
    // Has to be set before prefetchPictures(), which chooses its files by this scale.
    staging_->contentScale_ = scale;
    staging_->staged_ = true;
    stagingScale_ = scale;
    stagingNext_ = 0;
    std::vector<std::string> pictures;
    for (const Request& r : requests_)
        pictures.push_back(r.kind == Request::Atlas ? r.descriptor : r.file);
    staging_->prefetchPictures(pictures);
}

// Replays one request a call, which spreads the loading over many calls. With three requests the
// first two calls return false, and the third loads the last one, switches the sets and returns
// true. With none recorded, the first call switches at once. It also returns false when no set is
// being loaded.
bool AssetManager::continueContentSet() {
    if (!staging_) return false;
    if (stagingNext_ < requests_.size()) {
        const Request& r = requests_[stagingNext_++];
        // Results are not tested here: a picture that failed is simply not in the staged manager,
        // and adoptStaged() counts it.
        switch (r.kind) {
            case Request::Atlas:
                staging_->loadAtlas(r.file, r.descriptor);
                break;
            case Request::Image:
                staging_->loadImage(r.name, r.file);
                break;
            case Request::Font:
                staging_->loadFont(r.name, r.file);
                break;
        }
        if (stagingNext_ < requests_.size()) return false;
    }
    staging_->endPrefetch();
    adoptStaged();
    staging_.reset();
    ++setsSwitched_;
    // The same textures show other texels now: the next frame is drawn anew.
    ChangeClock::tick();
    return true;
}

// Changes the existing textures and fonts in place instead of replacing them, so pointers held
// elsewhere show the new texels without being told.
void AssetManager::adoptStaged() {
    AssetManager& n = *staging_;
    int missing = 0;
    for (auto& [name, t] : textures_) {
        const auto it = n.textures_.find(name);
        if (it == n.textures_.end()) {
            ++missing;  // keeps its old texels (and their source) rather than go blank
            continue;
        }
        retarget(t, *it->second);
    }
    for (auto& [name, font] : fonts_) {
        const auto it = n.fonts_.find(name);
        if (it != n.fonts_.end()) font->takeTexelsOf(*it->second);
    }
    // The old set's sources go with the last texture that drew from them; the placeholder stays.
    sources_ = std::move(n.sources_);
    // The list was just replaced by the staged one, which lacks this manager's placeholder.
    // Without this line a device reset would pass it by.
    if (placeholder_) sources_.push_back(placeholder_->source);
    // Loads made from now on choose their files from the set that is shown.
    contentScale_ = stagingScale_;
    if (missing)
        Log::write("Assets: " + std::to_string(missing) + " pictures are not in the " +
                   std::to_string(contentScale_) + "x set and keep their old texels");
    Log::write("Assets: the textures now show the " + std::to_string(contentScale_) + "x pictures");
}

}  // namespace eng
