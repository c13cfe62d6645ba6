#pragma once

#include <string>
#include <vector>

// One object of a datafile in the library's own format: its type ID and its contents.
struct DatafileObject {
    int type;
    std::string contents;
};

// An 8-bit mono sample of `length` frames, all silence.
DatafileObject sampleObject(int length);
// A mono sample of `length` frames at `frequency` Hz, every byte of them `fill`.
DatafileObject filledSampleObject(int length, unsigned char fill, int bits = 8,
                                  int frequency = 11025);
// An object of the library's raw-data type holding `contents`.
DatafileObject rawObject(const std::string& contents);

// Writes an uncompressed datafile that load_datafile reads back object by object.
void writeDatafile(const std::string& fileName, const std::vector<DatafileObject>& objects);
