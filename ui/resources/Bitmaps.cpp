// The bitmaps, drawn as rows of characters: '#' black, '.' white.
#include "ui/resources/RecursosCalvimo.h"

// Turns rows of text into a bitmap whose width is the first row's length and whose height is the
// number of rows. The list must not be empty, and the rows must be equally long, or the pixel
// count would not match width times height.
ModeloBitmap BitmapDeLinhas(UINT id, const std::vector<const char*>& linhas)
{
  ModeloBitmap bitmap{id, static_cast<int>(std::char_traits<char>::length(linhas.front())), static_cast<int>(linhas.size()), {}};
  // Pixels go in from the top row down, left to right: in the tick below, row 3, column 12 is
  // pixel 3 * 15 + 12 = 57.
  for (const char* linha : linhas)
    for (const char* c = linha; *c != '\0'; ++c) bitmap.pixels.push_back(*c == '#' ? RGB(0, 0, 0) : RGB(255, 255, 255));
  return bitmap;
}

// Builds the bitmaps anew on each call and returns them by value.
std::vector<ModeloBitmap> BitmapsCalvimo()
{
  // The tick of a marked cheque: one image, 15 by 16 pixels.
  return {BitmapDeLinhas(IDB_MARCA_CHEQUE, {
                                         "...............",
                                         "...............",
                                         "...............",
                                         "............#..",
                                         "...........##..",
                                         "..........###..",
                                         "..#......###...",
                                         "..##....###....",
                                         "..###..###.....",
                                         "...######......",
                                         "....####.......",
                                         ".....##........",
                                         "...............",
                                         "...............",
                                         "...............",
                                         "...............",
                                     }),
          IconeConsultaAdiantamento()};
}
