// The printer's pages as a PDF document: one JPEG image per page.

#include "platform/core/Exception.h"
#include "platform/graphics/JpegImage.h"
#include "platform/ui/TPrinter.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zyl {

namespace {

// A literal string of PDF: backslash, parentheses and control characters are escaped.
std::string PdfText(const std::string& S) {
  std::string R = "(";
  for (unsigned char C : S) {
    if (C == '\\' || C == '(' || C == ')') {
      R += '\\';
      R += static_cast<char>(C);
    } else if (C < 32) {
      char Buf[8];
      std::snprintf(Buf, sizeof Buf, "\\%03o", C);
      R += Buf;
    } else {
      R += static_cast<char>(C);
    }
  }
  return R + ")";
}

std::string Points(int Pixels, int Resolution) {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%.2f", Pixels * 72.0 / Resolution);
  return Buf;
}

}  // namespace

void TPrinter::SaveAsPDF(const std::string& FileName) const {
  const int N = PageCount();
  if (N == 0) throw Exception("Printer: no printed pages to write");
  std::string Out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> Offsets;
  auto Object = [&](const std::string& Body) {
    Offsets.push_back(Out.size());
    Out += std::to_string(Offsets.size()) + " 0 obj\n" + Body + "\nendobj\n";
  };
  // 1 catalogue, 2 page tree, 3 info, then three objects per page: page, content, image.
  std::string Kids;
  for (int P = 0; P < N; ++P) Kids += std::to_string(4 + 3 * P) + " 0 R ";
  Object("<< /Type /Catalog /Pages 2 0 R >>");
  Object("<< /Type /Pages /Kids [" + Kids + "] /Count " + std::to_string(N) + " >>");
  Object("<< /Title " + PdfText(FTitle) + " /Producer (zyl) >>");
  for (int P = 0; P < N; ++P) {
    const TBitmap& Page = Pages(P);
    const std::string W = Points(Page.Width(), FResolution), H = Points(Page.Height(), FResolution);
    const int First = 4 + 3 * P;
    Object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + W + " " + H + "] /Resources << /XObject << /Im0 " +
           std::to_string(First + 2) + " 0 R >> >> /Contents " + std::to_string(First + 1) + " 0 R >>");
    const std::string Content = "q " + W + " 0 0 " + H + " 0 0 cm /Im0 Do Q";
    Object("<< /Length " + std::to_string(Content.size()) + " >>\nstream\n" + Content + "\nendstream");
    TJPEGImage Jpeg;
    Jpeg.Assign(&Page);
    const std::vector<std::uint8_t> Data = Jpeg.SaveToMemory();
    Object("<< /Type /XObject /Subtype /Image /Width " + std::to_string(Page.Width()) + " /Height " +
           std::to_string(Page.Height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
           std::to_string(Data.size()) + " >>\nstream\n" + std::string(Data.begin(), Data.end()) + "\nendstream");
  }
  const std::size_t XRef = Out.size();
  Out += "xref\n0 " + std::to_string(Offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t O : Offsets) {
    char Line[24];
    std::snprintf(Line, sizeof Line, "%010zu 00000 n \n", O);
    Out += Line;
  }
  Out += "trailer\n<< /Size " + std::to_string(Offsets.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
         std::to_string(XRef) + "\n%%EOF\n";
  std::ofstream F(FileName, std::ios::binary);
  F.write(Out.data(), static_cast<std::streamsize>(Out.size()));
  F.close();
  if (!F) throw Exception("Printer: cannot write \"" + FileName + "\"");
}

}  // namespace zyl
