// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/JpegImage.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace qm {

namespace {

// Bounds what a damaged or hostile header can make us allocate.
constexpr unsigned long MaxPixels = 32UL * 1024 * 1024;

struct TJpegError {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
};

// libjpeg's default ends the process; return to DecodeInto instead.
[[noreturn]] void ErrorExit(j_common_ptr Info) {
  std::longjmp(reinterpret_cast<TJpegError*>(Info->err)->Jump, 1);
}

// Warnings mean corrupt or missing data; count them (DecodeInto refuses the image) and print
// nothing. Trace messages (level >= 0) are ignored.
void EmitMessage(j_common_ptr Info, int Level) {
  if (Level < 0) ++Info->err->num_warnings;
}

// Kept free of objects with destructors: ErrorExit may jump back into it from inside libjpeg.
// Image lives in the caller and is only written through the reference.
bool DecodeInto(const QByteArray& Data, QImage& Image) {
  jpeg_decompress_struct Info;
  TJpegError Error;
  Info.err = jpeg_std_error(&Error.Pub);
  Error.Pub.error_exit = ErrorExit;
  Error.Pub.emit_message = EmitMessage;
  if (setjmp(Error.Jump)) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  jpeg_create_decompress(&Info);
  jpeg_mem_src(&Info, reinterpret_cast<const unsigned char*>(Data.constData()),
               static_cast<unsigned long>(Data.size()));
  if (jpeg_read_header(&Info, TRUE) != JPEG_HEADER_OK ||
      static_cast<unsigned long>(Info.image_width) * Info.image_height > MaxPixels) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  Info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&Info);
  Image = QImage(static_cast<int>(Info.output_width), static_cast<int>(Info.output_height),
                 QImage::Format_RGB888);
  if (Image.isNull() || Info.output_components != 3) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  while (Info.output_scanline < Info.output_height) {
    JSAMPROW Row = Image.scanLine(static_cast<int>(Info.output_scanline));
    jpeg_read_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_decompress(&Info);
  const bool Clean = Error.Pub.num_warnings == 0;
  jpeg_destroy_decompress(&Info);
  return Clean;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& Data) {
  if (Data.isEmpty()) return {};
  QImage Image;
  if (!DecodeInto(Data, Image)) return {};
  return Image;
}

}  // namespace qm
