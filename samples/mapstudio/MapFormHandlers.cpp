// What the commands of the main window do.

#include "samples/mapstudio/MapForm.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/TApplication.h"
#include "samples/mapstudio/BundledMaps.h"
#include "samples/mapstudio/GratPointForm.h"

#include <cmath>
#include <exception>

namespace zyl::mapstudio {

namespace {

// One step of the zoom buttons: four of them double the magnification.
const double ZoomStep = std::pow(2.0, 0.25);

// The quad models convert every pixel, valid, even before they have a point to fit (a
// fresh image would read 0° N 0° E everywhere and take landmarks there).
bool HasFit(const TGeoMap& Map) {
  const TCalibModel M = Map.CalibModel();
  // Relies on the enum order that the model list shares. The quad models run from cmBiquadraticPn
  // to cmUTM and need at least one quad. The parabolic model, and any value past cmUTM, pass
  // without a check. A fresh image under the biquadratic model with NumCalQuads 0 gives false, so
  // its 0° N 0° E readings are hidden.
  return M < cmBiquadraticPn || M > cmUTM || Map.CalibData().NumCalQuads > 0;
}

}  // namespace

void TFrmMap::Enable(std::initializer_list<TControl*> Controls, bool Value) {
  for (TControl* C : Controls) C->SetEnabled(Value);
}

// Only the file-name part is cut, so points in folder names stay: "maps/map.old.final" finds the
// point at 3 and gives "maps/map.xml". A name without a point keeps all of it, since find returns
// npos and substr then takes the whole string.
std::string StoreName(const std::string& Chosen) {
  const std::string Name = ExtractFileName(Chosen);
  return ExtractFilePath(Chosen) + Name.substr(0, Name.find('.')) + ".xml";
}

void TFrmMap::FormShow(TObject*) {
  const std::string World = BundledWorldMap();
  if (World.empty()) return;
  try {
    // When the file fails, LoadMap has already put the previous map back before its rethrow lands
    // in the catch below.
    LoadMap(World);
    // One paint for all of it.
    GM->SetSuppressPaint(true);
    const std::string Capitals = BundledCapitals();
    if (!Capitals.empty()) GM->LoadLandMarks(Capitals, "");
    // The world fills the map's height, Europe and Africa in the middle.
    GM->SetMagnification(static_cast<double>(GM->Height()) / GM->MapImgHeight());
    GM->BringLocationToCenter(15, 15);
    GM->ClearZoomHistory();
    GM->SetSuppressPaint(false);
    NLabMag->SetValue(GM->Magnification());
  } catch (const std::exception& E) {
    // Painting is switched back on first; otherwise an error thrown after the switch-off would
    // leave the map unpainted.
    GM->SetSuppressPaint(false);
    Application().HandleException(this, E);
  }
}

void TFrmMap::BButLoadMapImgClick(TObject*) {
  OpenDialog1->SetFilter("Map Images|*.bmp;*.jpg");
  if (!OpenDialog1->Execute()) return;
  // When the image fails, the old map comes back and the error is rethrown, so the steps below run
  // only for a loaded image.
  KeepMapOnError([&] {
    GM->SetMapImgFile(OpenDialog1->FileName());
    GM->ClearCalibData();
  });
  // After "Clear Map" the map has no model; it takes the list's again.
  ModelFromList();
  // Only the calibration commands come on here; "Store Map" waits until a point is added or
  // removed, or "Move Calib. Point" is pressed.
  Enable({SBAddCalib, SBRemoveCalib, SBMoveCalibPoint});
  ForgetRemovedPoint();
  CalibrationChanged();
}

void TFrmMap::ButLoadMapClick(TObject*) {
  OpenDialog1->SetFilter("Calibrated Maps|*.xml");
  if (!OpenDialog1->Execute()) return;
  LoadMap(OpenDialog1->FileName());
}

void TFrmMap::LoadMap(const std::string& FileName) {
  KeepMapOnError([&] {
    // A false return counts as a failure too, so it gets the same restore as an exception.
    if (!GM->LoadCalDataFromXML(FileName, ""))
      throw Exception("\"" + FileName + "\" holds no calibrated map");
  });
  Enable({BButClearMap, BButLoadLM, BButSaveLM, SBAddLandmark, SBAddCalib, SBRemoveCalib, RGShowGrat,
          SBMoveCalibPoint});
  // Order matters: the stale undo is dropped first, the lists then show the loaded model and UTM
  // zone, and only then are spacing and residuals computed from it.
  ForgetRemovedPoint();
  ListFromModel();
  CalibrationChanged();
}

void TFrmMap::ButStoreMapClick(TObject*) {
  SaveDialog1->SetFilter("Calibrated Maps|*.xml");
  if (!SaveDialog1->Execute()) return;
  // StoreName replaces whatever extension the user typed with .xml.
  GM->SaveCalDataAsXML(StoreName(SaveDialog1->FileName()), "myDataID");
}

void TFrmMap::BButClearMapClick(TObject*) {
  GM->Clear();
  Enable({SBRemoveLM, SBAddLandmark, SBRemoveCalib, SBAddCalib, BButStoreMap}, false);
  // A greyed-out button left down would still act on clicks on the empty map.
  const bool Adding = SBAddCalib->Down();
  for (TSpeedButton* B : {SBRemoveLM, SBAddLandmark, SBRemoveCalib, SBAddCalib}) B->SetDown(false);
  // Run with the button now up, the handler turns the cross cursor back to the default.
  if (Adding) SBAddCalibClick(SBAddCalib);
  ForgetRemovedPoint();
  ModelFromList();
  CalibrationChanged();
}

void TFrmMap::BButExitClick(TObject*) { Close(); }

void TFrmMap::RGShowGratClick(TObject*) {
  // An index of -1 (nothing chosen) is ignored; other indices map by order onto TShowGrat.
  if (RGShowGrat->ItemIndex() >= 0) GM->SetShowGraticule(static_cast<TShowGrat>(RGShowGrat->ItemIndex()));
}

void TFrmMap::CBoxCalibModelChange(TObject*) {
  ModelFromList();
  CalibrationChanged();
}

void TFrmMap::CBoxMouseActChange(TObject*) {
  // The modes are in the order of the list's items, so the item index picks the mode; an index
  // outside the table leaves the map unchanged.
  static constexpr TMouseActMode Actions[] = {maNone, maPan, maZoomWind, maZoomDrag, maPanHoriz, maPanVert};
  const int I = CBoxMouseAct->ItemIndex();
  if (I >= 0 && I < static_cast<int>(std::size(Actions))) GM->SetMouseAction(Actions[I]);
}

void TFrmMap::SBAddCalibClick(TObject*) {
  if (SBAddCalib->Down()) {
    GM->SetCursor(crCross);
    RGShowGrat->SetItemIndex(3);
  } else {
    GM->SetCursor(crDefault);
  }
}

void TFrmMap::SBRemoveCalibClick(TObject*) { GM->SetCursor(crDefault); }

void TFrmMap::SBMoveCalibPointClick(TObject*) {
  if (!SBMoveCalibPoint->Down()) return;
  // With no mouse action, a left drag moves the nearest point in GMMouseMove instead of panning.
  CBoxMouseAct->SetItemIndex(0);
  GM->SetMouseAction(maNone);
  BButStoreMap->SetEnabled(true);
}

void TFrmMap::ForgetRemovedPoint() {
  // The map's undo store outlives its calibration: a point removed from the old one would
  // come back into the new one.
  SBOops->SetEnabled(false);
}

void TFrmMap::SBOopsClick(TObject*) {
  GM->RestoreLastDeletedCalPoint();
  // One restore per removal: the button stays grey until the next removal that finds a point. Only
  // the residuals are redrawn; the graticule spacing stays.
  SBOops->SetEnabled(false);
  ShowResiduals();
}

void TFrmMap::SBAddLandmarkClick(TObject*) { SBRemoveLM->SetEnabled(true); }

void TFrmMap::RGLMTypeClick(TObject*) {
  const int T = RGLMType->ItemIndex();
  // Only arrows have a head length; arrows and the triangle have a direction. Type 2 (Triangle)
  // turns on the angle alone.
  const bool Arrow = T == lmArrowFrom || T == lmArrowTo;
  Enable({SBarHead, NLabHeadSize}, Arrow);
  Enable({SBarAngle, NLabAngle}, Arrow || T == lmTriangle);
}

void TFrmMap::SBarSizeChange(TObject*) { NLabLMSize->SetValue(SBarSize->Position()); }

void TFrmMap::SBarHeadChange(TObject*) { NLabHeadSize->SetValue(SBarHead->Position()); }

void TFrmMap::SBarAngleChange(TObject*) { NLabAngle->SetValue(SBarAngle->Position()); }

void TFrmMap::BButSaveLMClick(TObject*) {
  SaveDialog1->SetFilter("Landmark Data|*.xml");
  if (!SaveDialog1->Execute()) return;
  GM->SaveLandmarks(StoreName(SaveDialog1->FileName()), "");
}

void TFrmMap::BButLoadLMClick(TObject*) {
  OpenDialog1->SetFilter("Landmark Data|*.xml");
  if (!OpenDialog1->Execute()) return;
  const std::string File = OpenDialog1->FileName();
  KeepMapOnError([&] {
    if (!GM->LoadLandMarks(File, "")) throw Exception("\"" + File + "\" holds no landmarks");
  });
  GM->Invalidate();
}

// Starting from 1.0, one click gives 2^0.25 ≈ 1.189, and four clicks give 2.0.
void TFrmMap::SBZoomInClick(TObject*) { ZoomAboutCentre(GM->Magnification() * ZoomStep); }

void TFrmMap::SBZoomOutClick(TObject*) { ZoomAboutCentre(GM->Magnification() / ZoomStep); }

void TFrmMap::NLabMagClick(TObject*) { ZoomAboutCentre(1); }

void TFrmMap::ZoomAboutCentre(double Magnification) {
  // The image pixel at the control's centre is taken before the magnification changes and then
  // brought back to the centre, so zooming keeps the centre fixed.
  const TPoint M = GM->ControlToMapImage({GM->Width() / 2, GM->Height() / 2});
  GM->SetSuppressPaint(true);
  GM->SetMagnification(Magnification);
  GM->BringMapPixelToCenter(M);
  GM->SetSuppressPaint(false);
  NLabMag->SetValue(GM->Magnification());
}

void TFrmMap::GMZoomPan(TObject*) { NLabMag->SetValue(GM->Magnification()); }

void TFrmMap::GMMouseMove(TObject*, TShiftState Shift, int X, int Y) {
  const TPoint P = GM->ControlToMapImage({X, Y});
  NLabX->SetValue(P.X);
  NLabY->SetValue(P.Y);
  const bool Fit = HasFit(*GM);
  bool LatValid = false, LongValid = false;
  NLabLat->SetValue(GM->CalcLatitude(P, LatValid));
  // A model without a fit can still report valid positions, so HasFit overrules the map's flag.
  LatValid = LatValid && Fit;
  NLabLat->SetEmpty(!LatValid);
  NLabLong->SetValue(GM->CalcLongitude(P, LongValid));
  LongValid = LongValid && Fit;
  NLabLong->SetEmpty(!LongValid);
  Enable({SBAddLandmark, SBRemoveLM}, LongValid);

  // Moving a point needs both the left button held and "Move Calib. Point" down; otherwise the
  // mouse only reads positions.
  if ((Shift & ssLeft) == 0 || !SBMoveCalibPoint->Down()) return;
  TCalibData Data = GM->CalibData();
  long long Best = -1;
  int BestLine = -1, BestIndex = -1;
  // Keeps the smallest squared distance in 64 bits. A tie is not nearer, so the first point found
  // wins: with points at x 100 and 120 and the mouse at 110, both distances are 100 and the first
  // stays chosen.
  auto Nearer = [&](int QX, int QY) {
    const long long DX = QX - P.X, DY = QY - P.Y;
    if (Best >= 0 && DX * DX + DY * DY >= Best) return false;
    Best = DX * DX + DY * DY;
    return true;
  };
  // The parabolic model searches every point of every graticule line, the quad models search their
  // quads, and an undefined model searches nothing.
  if (GM->CalibModel() == cmParabolicIp) {
    for (int L = 0; L < Data.NumCalLines; ++L)
      for (int I = 0; I < Data.CalLines[L].NumPoints; ++I)
        if (Nearer(Data.CalLines[L].CalPoints[I].X, Data.CalLines[L].CalPoints[I].Y)) BestLine = L, BestIndex = I;
  } else if (GM->CalibModel() != cmUndefined) {
    // The equirectangular and UTM models move their quads like the other quad models.
    for (int I = 0; I < Data.NumCalQuads; ++I)
      if (Nearer(Data.CalQuads[I].MapX, Data.CalQuads[I].MapY)) BestIndex = I;
  }
  if (BestIndex >= 0) {
    if (BestLine >= 0) {
      Data.CalLines[BestLine].CalPoints[BestIndex] = P;
    } else {
      Data.CalQuads[BestIndex].MapX = P.X;
      Data.CalQuads[BestIndex].MapY = P.Y;
    }
    GM->SetCalibData(Data);
  }
  // The fit is recomputed on each move of the drag; only the residuals are redrawn, not the
  // graticule spacing.
  GM->RecalcCalibration();
  ShowResiduals();
}

void TFrmMap::GMMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  // The last click position is in image pixels, unlike the X and Y of the event, which are control
  // pixels.
  const int X = GM->LastClickPosX(), Y = GM->LastClickPosY();
  const int Model = CBoxCalibModel->ItemIndex();
  if (SBAddCalib->Down()) {
    TFrmGratPoint& D = GratPointDialog();
    // The parabolic model asks for a line kind and one value; the others ask for a latitude and a
    // longitude, shown as northing and easting for UTM.
    const bool Graticule = Model == cmParabolicIp;
    D.RGGratType->SetVisible(Graticule);
    D.LblLatit->SetVisible(!Graticule);
    D.NIOLat->SetVisible(!Graticule);
    if (!Graticule) {
      const bool UTM = Model == cmUTM;
      D.LblLatit->SetCaption(UTM ? "Northing" : "Latitude");
      D.LblLongLat->SetCaption(UTM ? "Easting" : "Longitude");
    } else {
      // Makes the value label match the line kind the group currently shows.
      D.RGGratTypeClick(D.RGGratType);
    }
    if (D.ShowModal() != mrOk) return;
    if (Graticule)
      GM->AddCalibPoint(static_cast<TGratLineKind>(D.RGGratType->ItemIndex()), D.NIOVal->Value(), X, Y);
    else
      GM->AddCalibPoint(D.NIOLat->Value(), D.NIOVal->Value(), X, Y);
    BButStoreMap->SetEnabled(true);
    CalibrationChanged();
  } else if (SBRemoveCalib->Down()) {
    // The map keeps the point of an earlier removal, perhaps from another map, when this
    // one finds nothing; "Oops" offers only what this click removed.
    if (GM->RemoveCalibPoint(X, Y)) SBOops->SetEnabled(true);
    BButStoreMap->SetEnabled(true);
    ShowResiduals();
  } else if (SBAddLandmark->Down() || SBRemoveLM->Down()) {
    bool Valid = false;
    const double Lat = GM->CalcLatitude(X, Y, Valid);
    // A landmark needs a valid latitude and a fitted model; the longitude is checked next.
    if (!Valid || !HasFit(*GM)) return;
    const double Long = GM->CalcLongitude(X, Y, Valid);
    if (!Valid) return;
    if (SBAddLandmark->Down()) {
      // The landmark gets height 0, class 0, the identifier "TEST", the current time and tag 0;
      // the angle bar gives its direction and the head bar its length.
      GM->AddLandMark(Lat, Long, 0, static_cast<TLandMarkElement>(RGLMType->ItemIndex()), 0, TLMIdentifier("TEST"),
                      Now(), 0, CSelForegnd->SelColor(), CSelBackGnd->SelColor(), SBarSize->Position(),
                      CBoxTransp->Checked(), SBarAngle->Position(), SBarHead->Position());
    } else {
      // Class -1 removes the nearest landmark of any class, the capitals included.
      GM->RemoveLandMark(Lat, Long, -1);
      // Once the last landmark is gone the button is released, so later clicks stop trying to
      // remove.
      if (GM->NumLandMarks() == 0) SBRemoveLM->SetDown(false);
    }
  }
}

void TFrmMap::GMDataRendered(TObject*, TCanvas& Canvas) { DrawCapitalNames(*GM, Canvas); }

}  // namespace zyl::mapstudio
