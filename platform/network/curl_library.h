#pragma once

// The types and constants only: the functions come from the library loaded at run time.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace vemra {

// The libcurl functions the calendar worker calls. libcurl and what it pulls in (TLS,
// Kerberos, LDAP, HTTP/2, SSH, …) cost megabytes of resident memory, so the program
// does not link it: it is loaded at the first address read, and a program that reads
// files alone, or nothing, never maps it.
struct CurlLibrary {
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_info_read) multiInfoRead;
  decltype(&curl_multi_poll) multiPoll;
  decltype(&curl_multi_wakeup) multiWakeup;
};

// The functions of the library `name` (a soname, or a path), loaded, checked and
// initialised at the first call and kept for the life of the process; any thread may
// call it. Null where the library is missing, older than the options the worker sets
// need, or lacks one of the functions. A library not found is looked for again at the
// next call (it may have been installed meanwhile); one found but unusable is not.
const CurlLibrary* curlLibrary(const char* name);

}  // namespace vemra
