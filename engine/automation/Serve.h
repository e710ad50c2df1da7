#pragma once
// Serves the protocol over streams: one request per line in, one answer per line out, flushed
// at once. Blank lines are skipped; a line too long to take gets an error answer. Ends after
// "quit" or at the end of the input (a last line without its break is served first), which
// quits as the application does too.
#include <istream>
#include <ostream>

#include "engine/automation/Server.h"

namespace engine::automation {

void Serve(Server& server, std::istream& in, std::ostream& out);

}  // namespace engine::automation
