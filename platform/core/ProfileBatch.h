// Gathers the settings changes of one burst of work (saving a business,
// ending the program) so each INI file is written once, when the outermost
// batch ends, instead of once per value.  The file is then read, the
// batch's changes are applied to what is on disk and the result written,
// all under the folder's lock, so a change another process made meanwhile
// is kept.  Reads inside the batch see its changes at once.
//
// Writes inside a batch report success; a failure to write the file at the
// end is lost, as a flush of the system's profile cache would be.
//
//   {
//       platform::ProfileBatch batch;
//       WritePrivateProfileString(...);   // in memory
//       WritePrivateProfileString(...);
//   }                                      // one write per file
#pragma once

namespace platform {

class ProfileBatch {
public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
};

} // namespace platform
