#pragma once
#include <deque>
#include <map>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/textures/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Thread;
namespace pugi {
class xml_node;
}

namespace eng {

class BitmapFont;

// Loads packed content once and hands it out by name. Every file is read through SDL_RWops
// (which reads APK assets on Android). Paths are relative to basePath.
// A name that is not there is logged once and answered with a visible placeholder texture
// (magenta and black checks); broken files are logged and skipped. Nothing here throws.
class AssetManager {
  public:
    AssetManager(SDL_Renderer* renderer, std::string basePath);
    ~AssetManager();

    // Dense screens: picks the picture set (1x or 2x, see ContentSet) for a drawable of drawW x
    // drawH showing a design area of designW x designH. Called once, before anything is loaded;
    // from then on every load takes the file of that set where it exists (else the 1x file), and
    // every size stays in design pixels.
    void chooseContentSet(int drawW, int drawH, int designW, int designH);
    int contentScale() const { return contentScale_; }

    // The drawable crossed the 2x rule while the game runs (a window resized or made fullscreen,
    // a phone turned, a browser resized). The other set is loaded beside the one in use, one
    // file per call of continueContentSet() (the platform calls it between frames); when its
    // last file is in, every texture, frame sequence and glyph that the display holds takes the
    // new set's texels at once and the old set is released. No frame draws a mix of the two.
    // Asking for the set in use, or for the set already being loaded, changes nothing; asking
    // for the set in use while the other one loads drops that loading.
    void wantContentSet(int scale);
    // The set the textures show once the loading under way is in (contentScale() when none).
    int wantedContentSet() const { return staging_ ? stagingScale_ : contentScale_; }
    bool switchingContentSet() const { return staging_ != nullptr; }
    // Loads the next file of the set being switched to; true when the switch ended in this call.
    bool continueContentSet();
    // Loadings of another set begun, and ended with the textures switched (not the dropped ones).
    int contentSetsBegun() const { return setsBegun_; }
    int contentSetsSwitched() const { return setsSwitched_; }

    // A Starling/Sparrow atlas: <TextureAtlas imagePath=".."><SubTexture name x y width height
    // [pivotX pivotY]/></TextureAtlas>. The image is png (relative to the xml when imagePath is
    // used and png is empty). An atlas of several pages lists them instead:
    // <TextureAtlas><Page imagePath=".."><SubTexture .../></Page>...</TextureAtlas>; each page's
    // image is relative to the xml, and a name may live on any page.
    bool loadAtlas(const std::string& pngPath, const std::string& xmlPath);
    // A standalone picture registered under `name`.
    bool loadImage(const std::string& name, const std::string& pngPath);
    // A BMFont text descriptor; its pages are read from the descriptor's folder. Registered with
    // BitmapFont::registerFont under `name`.
    bool loadFont(const std::string& name, const std::string& fntPath);
    // A JSON document registered under `name`.
    bool loadJson(const std::string& name, const std::string& path);
    bool addJson(const std::string& name, const std::string& text);
    // A document already parsed (and checked) by the caller.
    void addParsedJson(const std::string& name, nlohmann::json document);
    // A document kept as its text and parsed when it is first asked for (a start-up reads twenty
    // levels and a run plays one or two). One that does not parse is then logged once with
    // `context` and answers nullptr; jsonError tells why.
    void addJsonText(const std::string& name, std::string text, std::string context);
    std::string jsonError(const std::string& name) const;

    TexturePtr getTexture(const std::string& name);
    bool hasTexture(const std::string& name) const;
    // Every texture named prefix + exactly four digits, by frame number. None: one placeholder.
    std::vector<TexturePtr> getTextures(const std::string& prefix);
    std::vector<std::string> getTextureNames(const std::string& prefix) const;
    // getTextures(prefix), looked up once per prefix and kept until more pictures are loaded:
    // the battlefield asks for the same effect's frames many times a second.
    std::vector<TexturePtr> frameSequence(const std::string& prefix);
    // The same frames, kept once and shared by every clip made of them (nothing is copied).
    std::shared_ptr<const std::vector<TexturePtr>> sharedFrames(const std::string& prefix);
    std::vector<std::string> allTextureNames() const;
    // nullptr when there is no such document.
    const nlohmann::json* getObject(const std::string& name) const;
    std::shared_ptr<BitmapFont> getFont(const std::string& name) const;

    TexturePtr placeholder();
    // Reads a whole file (eng::readOutsideFile: a regular file of at most kMaxFileBytes, opened
    // so that a pipe cannot hang it); nullopt (and a log line) if it cannot be read. On Android a
    // relative path is read from the package through SDL_RWops.
    static std::optional<std::string> readFile(const std::string& path);
  private:
    static std::optional<std::string> readPackaged(const std::string& path);

  public:
    const std::string& basePath() const { return basePath_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // After SDL_RENDER_DEVICE_RESET: every picture is decoded from its file again.
    void recreateTextures(SDL_Renderer* renderer);

    // Decoded large pictures kept for the life of the process, so that a second asset manager
    // (every test or bot run that boots the game again) skips decoding the same atlas pages.
    // Off by default: the shipped game holds each picture once.
    static void keepDecodedPictures(bool keep);
    static bool keepsDecodedPictures();

    // Pictures decoded only when first drawn, for runs that may never draw (headless play): a
    // load reads each picture's size from its file's header, and the pixels (and what is read
    // from them, such as opacity) come at the first draw. Off by default; set before loading.
    static void decodeOnFirstDraw(bool later);
    static bool decodesOnFirstDraw();

    // Starts decoding these pictures on worker threads, in order: paths as for loadImage, or an
    // atlas's descriptor (".xml") or a font's (".fnt"), which stands for its pages. The chosen
    // set's files are decoded (chooseContentSet first). The load that asks for one of them takes
    // its decoded pixels (waiting if need be); textures are still made on the calling thread.
    // Pictures never asked for are dropped with the manager.
    void prefetchPictures(const std::vector<std::string>& paths);
    // Waits for the workers and drops the pictures that no load took (a broken atlas file).
    void endPrefetch();

    // What the loads of this manager decoded: every picture file in the order its decoding
    // began (ahead or on the spot), how many of them loads took from the pictures decoded ahead,
    // and how many decoded ahead were dropped untaken. Rebuilds after a device reset not counted.
    struct DecodeCounts {
        std::vector<std::string> files;
        int takenAhead = 0;
        int droppedAhead = 0;
    };
    DecodeCounts decodeCounts() const;

  private:
    // Every picture file asked for, in order, so that another set can be loaded the same way.
    struct Request {
        enum Kind { Atlas, Image, Font } kind;
        std::string name, file, descriptor;  // descriptor: the atlas's xml
    };
    std::vector<Request> requests_;
    void remember(Request r);
    void beginStaging(int scale);
    // The staged set's textures take the place of the ones in use, object for object.
    void adoptStaged();
    std::unique_ptr<AssetManager> staging_;
    int stagingScale_ = 1;
    std::size_t stagingNext_ = 0;
    bool staged_ = false;  // this manager loads a set for another one
    int setsBegun_ = 0, setsSwitched_ = 0;
    SDL_Surface* loadSurface(const std::string& path);
    // The texture of a picture file: decoded now (its pixels kept until dropPixels), or, when
    // pictures are decoded at their first draw, sized from the file's header. nullptr when it
    // cannot be read.
    std::shared_ptr<TextureSource> openPicture(const std::string& file);
    // When the source's pixels come at its first draw, the opacity of these textures is read
    // from them then.
    static void opacityWhenDecoded(const std::shared_ptr<TextureSource>& source,
                                   const std::vector<std::shared_ptr<Texture>>& textures);
    static SDL_Surface* decodeFile(const std::string& path);
    // Pictures being decoded ahead: path -> pixels once done. Guarded by prefetchMutex_.
    struct Prefetched {
        std::string path;
        bool done = false;
        SDL_Surface* surface = nullptr;
    };
    mutable std::mutex prefetchMutex_;
    DecodeCounts counts_;  // guarded by prefetchMutex_
    std::condition_variable prefetchDone_;
    std::deque<Prefetched> prefetched_;
    std::size_t prefetchNext_ = 0;  // the next entry a worker takes
    bool prefetchStop_ = false;
    std::vector<SDL_Thread*> prefetchWorkers_;  // joined by endPrefetch
    std::size_t prefetchRunning_ = 0;           // workers not yet ended
    // A worker: decodes the queued pictures in order, at most one ahead of the loads.
    void decodeAhead();
    // The file of the chosen set for a resolved 1x path, and its texels per design pixel.
    std::string setFile(const std::string& path, int* scale) const;
    // The page pictures an atlas descriptor names (none when it does not read).
    static std::vector<std::string> atlasPageFiles(const std::string& xmlFile);
    // The page pictures a font descriptor names, each once (none when it cannot be read).
    static std::vector<std::string> fontPageFiles(const std::string& fntFile);
    // Loads one atlas file of a set at `scale` texels per design pixel; png may be empty.
    bool loadAtlasFile(const std::string& png, const std::string& xmlFile, int scale);
    bool loadFontFile(const std::string& name, const std::string& fntFile, int scale);
    // The sub-textures of one atlas page (its pixels still held, for their opacity), added to
    // `found`; a name already loaded or already found is logged and skipped.
    void readSubTextures(const pugi::xml_node& page, const std::shared_ptr<TextureSource>& source,
                         const std::string& xmlFile, int scale,
                         std::vector<std::shared_ptr<Texture>>& found) const;
    std::string resolve(const std::string& path) const;
    SDL_Renderer* renderer_;
    std::string basePath_;
    std::unordered_map<std::string, TexturePtr> textures_;
    std::vector<std::shared_ptr<TextureSource>> sources_;
    mutable std::unordered_map<std::string, nlohmann::json> json_;
    struct JsonText {
        std::string text, context;
    };
    mutable std::unordered_map<std::string, JsonText> jsonTexts_;   // not parsed yet
    mutable std::unordered_map<std::string, std::string> jsonErrors_;  // did not parse
    std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts_;
    TexturePtr placeholder_;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<TexturePtr>>> sequences_;
    int contentScale_ = 1;
};

}  // namespace eng
