#pragma once
// The engine's requests: step, click, tap, type, drag, text, key (a press of a named key), state
// (time, wall clock, screen, pointer and the objects under it), clock (moves the wall clock) and quit. Pointer requests go through the Input service, so the event
// system sees them as a player's: a press in one frame and the release in the next.
namespace engine::automation {

class Server;

void AddEngineCommands(Server& server);

}  // namespace engine::automation
