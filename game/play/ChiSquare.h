#pragma once
// Pearson's chi-square tests the throw's fairness is judged by.
#include <vector>

struct ChiSquareResult {
  double statistic = 0;
  int degreesOfFreedom = 0;
  double p = 1;  // chance of a statistic at least this large under the tested law
};

// Counts against equal chances for every category.
ChiSquareResult UniformChiSquare(const std::vector<long long>& counts);
// Independence of rows and columns of a table of counts; empty rows and columns are left out.
ChiSquareResult ContingencyChiSquare(const std::vector<std::vector<long long>>& table);
// P(X >= statistic) for X chi-square distributed with that many degrees of freedom.
double ChiSquareUpperTail(double statistic, int degreesOfFreedom);
