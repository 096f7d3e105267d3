// Network files named by a path on the command line, read as the program reads "neu/" files and
// written whole or not at all.
#ifndef VARENTIS_VRT_NETWORK_INPUT_H
#define VARENTIS_VRT_NETWORK_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "files/regular_file.h"
#include "files/replace_file.h"
#include "vrt/options.h"

struct FileDetails;
struct LearningCurve;
struct Network;

// Reads the file at path (a path as given, never a network name) and decodes it into network,
// which must hold none, with the program's checks (decode_network). Returns true with the
// file's size in file_size; or false after printing why on err (missing, unreadable, not a regular file,
// longer than any network file, or refused as damaged: for a version 2 file "damaged network
// file: " and the reason of damage_reason), nothing being left allocated. details, when given,
// receives what decode_network found.
bool load_network_path(const char* path, Network& network, size_t& file_size, FILE* err,
                       FileDetails* details = nullptr);

// Writes the network's file at path (a path as given) through a complete new file renamed over
// it (replace_file), with the curve where the file can hold one (encode_network). Returns true;
// or false after printing why on err, any previous file being kept.
bool write_network_path(const Network& network, const char* path, FILE* err, const LearningCurve* curve = nullptr);

// Why a file could not be opened or read (result not FileOpened, errno saved_errno), as the
// companion says it: "not a regular file" for a FIFO, a device or a folder, else strerror.
const char* open_failure(FileOpen result, int saved_errno);

// Why a replacement stopped at step with errno saved_errno: "not a regular file" for a FIFO, a
// device or a socket at the name, else strerror ("Is a directory" for a folder).
const char* replacement_failure(ReplaceStep step, int saved_errno);

// Whether a file can be put at path: what holds the name is a regular file or nothing, and a
// temporary file can be made beside it (made and removed at once). Returns 1; or 0 after
// printing why on err, ending "; nothing done".
int32_t check_output(const char* path, FILE* err);

// For the commands whose one operand is a network file: takes it from arguments and loads it.
// Returns ExitOk, ExitBadUsage (after reporting on err) or ExitBadInput (load_network_path).
int take_network_operand(ArgumentList& arguments, const char* command, Network& network,
                         size_t& file_size, FILE* err, FileDetails* details = nullptr);

#endif
