#include "engine/assets/AssetManager.h"

#include "engine/text/BitmapFont.h"

namespace eng {
AssetManager::AssetManager(SDL_Renderer* renderer, std::string basePath)
    : renderer_(renderer), basePath_(std::move(basePath)) {}
AssetManager::~AssetManager() = default;
bool AssetManager::loadAtlas(const std::string&, const std::string&) { return false; }
bool AssetManager::loadImage(const std::string&, const std::string&) { return false; }
bool AssetManager::loadFont(const std::string&, const std::string&) { return false; }
bool AssetManager::loadJson(const std::string&, const std::string&) { return false; }
bool AssetManager::addJson(const std::string&, const std::string&) { return false; }
TexturePtr AssetManager::getTexture(const std::string&) { return placeholder(); }
bool AssetManager::hasTexture(const std::string&) const { return false; }
std::vector<TexturePtr> AssetManager::getTextures(const std::string&) { return {placeholder()}; }
std::vector<std::string> AssetManager::getTextureNames(const std::string&) const { return {}; }
std::vector<std::string> AssetManager::allTextureNames() const { return {}; }
const nlohmann::json* AssetManager::getObject(const std::string&) const { return nullptr; }
std::shared_ptr<BitmapFont> AssetManager::getFont(const std::string&) const { return nullptr; }
TexturePtr AssetManager::placeholder() {
    if (!placeholder_) {
        auto t = std::make_shared<Texture>();
        t->name = "placeholder";
        t->width = t->height = 16;
        t->region = {0, 0, 16, 16};
        t->placeholder = true;
        placeholder_ = t;
    }
    return placeholder_;
}
std::optional<std::string> AssetManager::readFile(const std::string&) { return std::nullopt; }
void AssetManager::recreateTextures(SDL_Renderer* renderer) { renderer_ = renderer; }
SDL_Surface* AssetManager::loadSurface(const std::string&) { return nullptr; }
std::string AssetManager::resolve(const std::string& path) const { return basePath_ + path; }
}  // namespace eng
