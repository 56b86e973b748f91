// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/JpegImage.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "ui/PictureForm.h"

namespace qm {
namespace {

// Encodes Image with libjpeg, in colour or as one grey channel.
QByteArray EncodeJpeg(const QImage& Image, bool Gray) {
  // This format has three bytes a pixel in the order red, green, blue, just what JCS_RGB expects,
  // so colour rows can be handed over as they are.
  const QImage Rgb = Image.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct Info;
  jpeg_error_mgr Error;
  // The error handler must be in place before the compressor is created, since creating it can
  // already report an error.
  Info.err = jpeg_std_error(&Error);
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  // With a null buffer libjpeg allocates the memory itself, and the caller has to free it.
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = Rgb.width();
  Info.image_height = Rgb.height();
  Info.input_components = Gray ? 1 : 3;
  Info.in_color_space = Gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set before; the quality comes after,
  // or the defaults would replace it.
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, 95, TRUE);
  jpeg_start_compress(&Info, TRUE);
  // A grey row fills just the first third, one byte a pixel.
  QByteArray Row(Rgb.width() * 3, '\0');
  // jpeg_write_scanlines moves next_scanline on, which ends the loop.
  while (Info.next_scanline < Info.image_height) {
    const uchar* Source = Rgb.constScanLine(static_cast<int>(Info.next_scanline));
    for (int X = 0; X < Rgb.width(); ++X) {
      if (Gray)
        Row[X] = static_cast<char>(qGray(Source[3 * X], Source[3 * X + 1], Source[3 * X + 2]));
    }
    // libjpeg takes rows that are not const, though it just reads them.
    JSAMPROW Pointer = Gray ? reinterpret_cast<JSAMPROW>(Row.data()) : const_cast<uchar*>(Source);
    jpeg_write_scanlines(&Info, &Pointer, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  // Copies the bytes, so the buffer can be freed next; destroying the compressor does not free it.
  QByteArray Result(reinterpret_cast<const char*>(Buffer), static_cast<qsizetype>(Size));
  std::free(Buffer);
  return Result;
}

QByteArray PictureFile() {
  QFile File(QM_SOURCE_DIR "/src/ui/resources/splash.jpg");
  EXPECT_TRUE(File.open(QIODevice::ReadOnly));
  return File.readAll();
}

// JPEG is lossy, so the channels are compared within a tolerance.
void ExpectNear(QRgb Actual, QColor Expected, int Tolerance) {
  EXPECT_NEAR(qRed(Actual), Expected.red(), Tolerance);
  EXPECT_NEAR(qGreen(Actual), Expected.green(), Tolerance);
  EXPECT_NEAR(qBlue(Actual), Expected.blue(), Tolerance);
}

TEST(DecodeJpeg, DecodesColourPixelsInPlace) {
  QImage Source(32, 16, QImage::Format_RGB888);
  const QColor Red(220, 30, 30), Blue(30, 30, 220);
  for (int Y = 0; Y < 16; ++Y) {
    // The colours meet at x 16, the edge of a 16 x 16 coding unit, and the pixels checked at 4 and
    // 28 lie well away from it.
    for (int X = 0; X < 32; ++X) Source.setPixelColor(X, Y, X < 16 ? Red : Blue);
  }
  const QImage Image = DecodeJpeg(EncodeJpeg(Source, false));
  ASSERT_EQ(Image.size(), QSize(32, 16));
  ExpectNear(Image.pixel(4, 8), Red, 12);
  ExpectNear(Image.pixel(28, 8), Blue, 12);
}

TEST(DecodeJpeg, GreyPicturesComeOutAsRgb) {
  QImage Source(16, 8, QImage::Format_RGB888);
  Source.fill(QColor(100, 100, 100));
  const QImage Image = DecodeJpeg(EncodeJpeg(Source, true));
  ASSERT_EQ(Image.size(), QSize(16, 8));
  ExpectNear(Image.pixel(3, 3), QColor(100, 100, 100), 3);
  ExpectNear(Image.pixel(15, 7), QColor(100, 100, 100), 3);
}

TEST(DecodeJpeg, StartPictureIs400By250AndDarkBehindTheVersionText) {
  const QImage Picture = StartPicture();
  ASSERT_EQ(Picture.size(), QSize(400, 250));
  EXPECT_EQ(DecodeJpeg(PictureFile()), Picture);
  // White text goes at (23, 72)-(127, 94).
  long Sum = 0, Count = 0;
  for (int Y = 72; Y < 94; ++Y) {
    for (int X = 23; X < 127; ++X, ++Count) Sum += qGray(Picture.pixel(X, Y));
  }
  EXPECT_LT(Sum / Count, 80);
}

// Sets the width and height in the start picture's frame header.
QByteArray WithFrameSize(QByteArray Data, int Width, int Height) {
  // After the two marker bytes come two of length and one of precision, so the height is at 5 and
  // 6 and the width at 7 and 8, high byte first. A width of 60000 becomes EA 60.
  const qsizetype Frame = Data.indexOf(QByteArray("\xFF\xC0", 2));
  EXPECT_GT(Frame, 0);
  Data[Frame + 5] = static_cast<char>(Height >> 8);
  Data[Frame + 6] = static_cast<char>(Height & 0xFF);
  Data[Frame + 7] = static_cast<char>(Width >> 8);
  Data[Frame + 8] = static_cast<char>(Width & 0xFF);
  return Data;
}

TEST(DecodeJpeg, DamagedDataGivesANullImage) {
  const QByteArray Good = PictureFile();
  // The undamaged file must decode, or the null images below would say nothing about the damage.
  ASSERT_FALSE(DecodeJpeg(Good).isNull());
  QByteArray StrayMarker = Good;
  // Two bytes are overwritten in place, so the length stays and a restart marker stands in the
  // middle of the picture data.
  StrayMarker.replace(Good.size() / 2, 2, QByteArray("\xFF\xD0", 2));
  struct TCase {
    const char* Name;
    QByteArray Data;
  };
  const TCase Cases[] = {
      {"empty", QByteArray()},
      {"not a JPEG", QByteArray("This is plain text, not a picture.")},
      {"start marker only", QByteArray("\xFF\xD8", 2)},
      {"header only", Good.left(300)},
      {"cut in the middle", Good.left(Good.size() / 2)},
      {"stray marker in the scan", StrayMarker},
      {"absurd frame size", WithFrameSize(Good, 60000, 60000)},
      {"zero frame size", WithFrameSize(Good, 0, 250)},
  };
  for (const TCase& C : Cases) EXPECT_TRUE(DecodeJpeg(C.Data).isNull()) << C.Name;
}

}  // namespace
}  // namespace qm
