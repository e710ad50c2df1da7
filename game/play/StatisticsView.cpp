/*
 * Lists the panel's controls by their member names, single ones through Add and the vectors
 * through AddEach, so a control added to the class needs an entry here too.
 */
#include "game/play/StatisticsView.h"

void StatisticsView::ListControls(ControlList& controls) const {
  controls.Add("btnBack", btnBack)
      .Add("txtThrows", txtThrows)
      .AddEach("imgColor", imgColor)
      .AddEach("txtColorCount", txtColorCount)
      .AddEach("rectShareBar", rectShareBar)
      .Add("txtVerdict", txtVerdict)
      .Add("txtStaked", txtStaked)
      .Add("txtWon", txtWon)
      .Add("txtLost", txtLost)
      .Add("txtNet", txtNet)
      .Add("txtExpectedNet", txtExpectedNet)
      .Add("txtBiggestWin", txtBiggestWin)
      .AddEach("imgLastThrow", imgLastThrow);
}
