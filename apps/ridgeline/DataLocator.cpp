#include "apps/ridgeline/DataLocator.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/ContentFiles.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

// With the error_code overload a missing or unreadable path counts as "not a folder" instead of
// throwing.
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// A content folder is recognised by its scenes; an asset folder by being there.
bool HoldsContent(const fs::path& root) {
  return IsFolder(root / "content" / "scenes");
}
bool HoldsAssets(const fs::path& root) {
  return IsFolder(root / "assets");
}

bool HoldsGeneratedAssets(const fs::path& folder) {
  for (const char* sub : {"models", "textures", "audio", "ui"}) {
    if (IsFolder(folder / sub)) return true;
  }
  return false;
}

std::string Listed(const std::vector<std::string>& roots, const char* sub) {
  std::string text;
  for (const std::string& root : roots) {
    if (!text.empty()) text += ", ";
    text += (fs::path(root) / sub).string();
  }
  return text.empty() ? "nowhere (the binary's folder is unknown)" : text;
}

std::string FirstHolding(const std::vector<std::string>& roots, bool (*holds)(const fs::path&), const char* sub) {
  for (const std::string& root : roots) {
    if (holds(root)) return (fs::path(root) / sub).string();
  }
  return {};
}

// Inside an app package there are no folders to look at, only files to open.
bool PackageHolds(const char* folder, const char* marker) {
  return ContentFiles::Exists(std::string(folder) + "/" + marker);
}

}  // namespace

std::vector<std::string> DataLocator::Candidates(const Request& request) {
  std::vector<std::string> roots;
  const auto add = [&roots](const fs::path& root) {
    // Normalising makes different spellings of one folder compare equal: "/opt/game/bin/" with
    // "../share/ridgeline" becomes "/opt/game/share/ridgeline/". The callers append "" so that
    // each root ends in a separator, with or without one in the request.
    const std::string normal = root.lexically_normal().string();
    if (!normal.empty() && std::find(roots.begin(), roots.end(), normal) == roots.end()) roots.push_back(normal);
  };
  if (!request.executableFolder.empty()) {
    add(fs::path(request.executableFolder) / "");
    if (!request.dataFromBinary.empty()) add(fs::path(request.executableFolder) / request.dataFromBinary / "");
  }
  if (!request.installDataDir.empty()) add(fs::path(request.installDataDir) / "");
  return roots;
}

bool DataLocator::Locate(const Request& request, Found& found, std::string& error) {
  const std::vector<std::string> roots = Candidates(request);
  // A folder given by hand that holds no scenes would only fail later, on "no scene named ...".
  if (!request.content.empty() && !IsFolder(fs::path(request.content) / "scenes")) {
    error = request.content +
            " is not a content folder (it has no scenes/ folder); use --content FOLDER with "
            "the game's content, which holds scenes/, prefabs/ and settings.json";
    return false;
  }
  // Without the binary's folder the data is in the app package, reached through the file streams.
  const bool packaged = request.executableFolder.empty() && request.content.empty() && request.assets.empty() &&
                        PackageHolds(kPackagedContent, kContentMarker);
  if (packaged) {
    if (!PackageHolds(kPackagedAssets, kAssetMarker)) {
      error = std::string("no generated art and sound in the app package (") + kPackagedAssets + "/" + kAssetMarker +
              " does not open); the package was built without the asset generator's output";
      return false;
    }
    found.content = kPackagedContent;
    found.assets = kPackagedAssets;
    return true;
  }
  found.content = !request.content.empty() ? request.content : FirstHolding(roots, HoldsContent, "content");
  if (found.content.empty()) {
    // In the order tried: the package comes first when the binary's folder is unknown.
    std::string places = Listed(roots, "content");
    if (request.executableFolder.empty()) {
      const std::string package = std::string("the app package (") + kPackagedContent + "/" + kContentMarker + ")";
      places = roots.empty() ? package : package + ", " + places;
    }
    error = "no game content found; looked in " + places + "; use --content FOLDER to say where it is";
    return false;
  }
  // Assets beside the content found belong with it; otherwise the first place that has some.
  const fs::path besideContent = fs::path(found.content).parent_path();
  if (!request.assets.empty()) {
    // Named by hand, so it is not searched past; a folder without the generator's
    // output would play with no art and no sound and say nothing.
    if (!HoldsGeneratedAssets(request.assets)) {
      error = request.assets +
              " is not an asset folder (it has no models/, textures/, audio/ or ui/ folder); use --assets FOLDER "
              "with the generated art and sound, as the asset generator wrote it";
      return false;
    }
    found.assets = request.assets;
  } else if (request.content.empty() && HoldsAssets(besideContent)) {
    found.assets = (besideContent / "assets").string();
  } else {
    found.assets = FirstHolding(roots, HoldsAssets, "assets");
  }
  if (found.assets.empty()) {
    error = "no generated art and sound found; looked in " + Listed(roots, "assets") +
            "; use --assets FOLDER to say where they are";
    return false;
  }
  return true;
}

}  // namespace rl
