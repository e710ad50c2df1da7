#pragma once
// Serves the protocol over streams: one request per line in, one answer per line out, flushed
// at once. Blank lines are skipped. Ends after "quit" or at the end of the input, which quits
// as the application does too.
#include <istream>
#include <ostream>

#include "engine/automation/Server.h"

namespace engine::automation {

void Serve(Server& server, std::istream& in, std::ostream& out);

}  // namespace engine::automation
