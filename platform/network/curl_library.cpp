#include "platform/network/curl_library.h"

#include <QDebug>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <dlfcn.h>

namespace vemra {
namespace {

// The oldest libcurl with every option the worker sets (CURLOPT_QUICK_EXIT is the
// newest of them); an older one would refuse them one by one, unseen.
constexpr unsigned kOldestVersion = 0x075700;  // 7.87.0

// Sets `function` to the library's `symbol`; `missing` names the first one not there.
template <typename Function>
void resolve(void* handle, const char* symbol, Function& function, const char*& missing) {
  function = reinterpret_cast<Function>(::dlsym(handle, symbol));
  if (!function && !missing) missing = symbol;
}

// Null, with the reason in `why`, where the library cannot serve.
const CurlLibrary* load(const char* name, std::string& why, bool& found) {
  // RTLD_LOCAL: its symbols serve this table only, and clash with nobody's.
  void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  found = handle != nullptr;
  if (!handle) {
    const char* error = ::dlerror();
    why = error ? error : "not loaded";
    return nullptr;
  }
  // Never closed: a library that ran its constructors (OpenSSL's among them) is not
  // safe to unload, and the table lives as long as the process.
  auto table = std::make_unique<CurlLibrary>();
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_version_info) versionInfo = nullptr;
  const char* missing = nullptr;
  resolve(handle, "curl_global_init", globalInit, missing);
  resolve(handle, "curl_version_info", versionInfo, missing);
  resolve(handle, "curl_easy_init", table->easyInit, missing);
  resolve(handle, "curl_easy_cleanup", table->easyCleanup, missing);
  resolve(handle, "curl_easy_setopt", table->easySetopt, missing);
  resolve(handle, "curl_easy_getinfo", table->easyGetinfo, missing);
  resolve(handle, "curl_slist_append", table->slistAppend, missing);
  resolve(handle, "curl_slist_free_all", table->slistFreeAll, missing);
  resolve(handle, "curl_multi_init", table->multiInit, missing);
  resolve(handle, "curl_multi_cleanup", table->multiCleanup, missing);
  resolve(handle, "curl_multi_add_handle", table->multiAddHandle, missing);
  resolve(handle, "curl_multi_remove_handle", table->multiRemoveHandle, missing);
  resolve(handle, "curl_multi_perform", table->multiPerform, missing);
  resolve(handle, "curl_multi_info_read", table->multiInfoRead, missing);
  resolve(handle, "curl_multi_poll", table->multiPoll, missing);
  resolve(handle, "curl_multi_wakeup", table->multiWakeup, missing);
  if (missing) {
    why = std::string("it has no ") + missing;
    return nullptr;
  }
  const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
  if (!version || version->version_num < kOldestVersion) {
    why = std::string("its version ") + (version ? version->version : "?") + " is older than 7.87";
    return nullptr;
  }
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    why = "it could not be initialised";
    return nullptr;
  }
  return table.release();
}

}  // namespace

const CurlLibrary* curlLibrary(const char* name) {
  // Of each name: the table once loaded, or null once found unusable. Never destroyed,
  // as the library is never unloaded: a worker may still read it while the process ends.
  static std::mutex mutex;
  static auto& loaded = *new std::map<std::string, const CurlLibrary*>;
  static auto& told = *new std::set<std::string>;  // each name's failure is told once
  const std::lock_guard<std::mutex> lock(mutex);
  if (const auto it = loaded.find(name); it != loaded.end()) return it->second;
  std::string why;
  bool found = false;
  const CurlLibrary* library = load(name, why, found);
  if (library || found) loaded.emplace(name, library);
  if (!library && told.insert(name).second)
    qWarning().noquote() << "Calendars cannot be read from addresses:" << name
                         << "is not usable:" << QString::fromStdString(why);
  return library;
}

}  // namespace vemra
