/*
 * Gathers each group's pictures into one list, in a fixed group order.
 */
#include "drawn_pictures.h"

namespace lumelo::pictures {

Pictures DrawBuiltinPictures() {
  Pictures all;
  AddLogoPictures(all);
  AddRowPictures(all);
  AddPlaylistPictures(all);
  AddFunctionPictures(all);
  AddVideoWindowPictures(all);
  return all;
}

}  // namespace lumelo::pictures
