// The current output trim: the guided adjustment of the current output
// against an external reference meter, and the note that ends it when it is
// aborted.
#pragma once

#include "methods/method_run.h"

namespace qx::methods::current_trim {

// TrimmCurrOutp1, a post-edit action of CURROUTPADJSEL.
void trimm_curr_outp1(const Invocation& call);

// return_to_normal, the abort method of the trim.
void return_to_normal(const Invocation& call);

}  // namespace qx::methods::current_trim
