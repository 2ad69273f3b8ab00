#pragma once
// The main window's check of one JCAMP-DX file: chooses the file (through
// the hooks of DataLoading) and warns unless it holds exactly one block
// title. It creates nothing; the folder import reads these files.

namespace JcampDxCheck {

void loadJCAMP_DXFile();

} // namespace JcampDxCheck
