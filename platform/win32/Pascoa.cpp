/*
 * Computes the month and day of Easter Sunday with integer arithmetic alone.
 */
#include "win32/Pascoa.h"

DiaDePascoa DomingoDePascoa(int ano)
{
  const int a = ano % 19;
  const int b = ano / 100;
  const int c = ano % 100;
  const int h = (b - (8 * b + 13) / 25 - b / 4 + 19 * a + 15) % 30;
  const int m = (a + 11 * h) / 319;
  // Adding 32 keeps the sum from going negative, since c % 4 and h take away at most 3 + 29.
  const int l = (2 * (b % 4) + 2 * (c / 4) - (c % 4) - h + m + 32) % 7;
  // For 2026, h = 12, m = 0 and l = 2: month 104 / 25 = 4, day 37 % 32 = 5.
  const int mes = (h - m + l + 90) / 25;
  const int dia = (h - m + l + mes + 19) % 32;
  return DiaDePascoa{mes, dia};
}
