#pragma once
// The game's part of automation, under the game's own names.
//
// The request {"cmd":"tap_color","color":"RED"} taps the screen point over that colour of the
// board, where the main camera's ray through it meets that colour's collider first; it fails,
// changing nothing, when the colour is off the screen, hidden behind something else on the board,
// or covered by the interface.
//
// Fields of the "state" answer:
//   "gameState": the current GameState ("MainMenu" ...), absent without a game manager;
//   "screen": the state whose screen is entered (its panel reacts), null between two screens;
//   "popup": {shown, title, description, ok, cancel, showOk, showCancel, showClose}, where shown
//            means the box is up and takes touches;
//   "ad": {shown, kind, secondsLeft, watched} of the built-in advertisement over the game;
//   "inGameState": the turn's state ("CHOOSECOLOR" ...);
//   "coins", "gold", "playerName", and the turn's tallies "prizeGiven", "prizeTaken",
//   "totalBetAmount", "win", "draw";
//   "boardIndex": the board picked last (-1 before any); "boards": [{index, name, currentMoney,
//   money, price, isLock, timeDuration}];
//   "bets": {"RED": {betAmount, hasBet}} for every record of the bet book;
//   "dice": [{selectedType, isReady, isInFullStop, isValid}] in the dice's order.
// Each screen of the screen table adds its own fields under its state's name ("Store": {...}).
// Fields of parts the scene does not hold are left out.
#include "engine/automation/Server.h"

void AddGameState(engine::automation::Server& server);
