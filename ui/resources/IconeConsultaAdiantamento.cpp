// The advance query's small icon: a coin under a magnifying glass, 16 by 16.
#include "ui/resources/RecursosCalvimo.h"

// Draws the icon as text, one string for each pixel row, and hands the rows to BitmapDeLinhas
// together with the resource id. The picture can be edited in place, as long as the grid stays 16
// strings of 16 characters.
ModeloBitmap IconeConsultaAdiantamento()
{
  // The round outline covers columns 2 to 10 and rows 1 to 9, counted from zero. The handle starts
  // at column 10 in row 9 and thickens towards column 15 in row 14.
  return BitmapDeLinhas(IDI_CONSULTA_ADIANTAMENTO, {
                                                       "................",
                                                       "....#####.......",
                                                       "...#.....#......",
                                                       "..#...#...#.....",
                                                       "..#..###..#.....",
                                                       "..#...#...#.....",
                                                       "..#..###..#.....",
                                                       "..#...#...#.....",
                                                       "...#.....#......",
                                                       "....#####.#.....",
                                                       "...........#....",
                                                       "............##..",
                                                       "............###.",
                                                       ".............###",
                                                       "..............##",
                                                       "................",
                                                   });
}
