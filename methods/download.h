// Download support: the three methods the host runs around the writes of a
// download. They stop a download into a write-protected device, open the
// device's access lock with its own customer code while the download runs,
// and put the lock back as it was.
#pragma once

#include "methods/method_run.h"

namespace qx::methods::download {

// __QKR__init_download.
void init_download(const Invocation& call);

// __QKR__pre_download.
void pre_download(const Invocation& call);

// __QKR__post_download.
void post_download(const Invocation& call);

}  // namespace qx::methods::download
