// The layout parameters of the tree browser. Orientations 0 and 1 put the
// levels on x and the siblings on y, 2 and 3 the reverse; 0 and 3 take the
// children in index order, 1 and 2 in reverse.
#ifndef WEXTREECONFIG_H
#define WEXTREECONFIG_H

class WexTreeConfig
{
public:
  virtual ~WexTreeConfig() = default;

  // The largest shift of a parent from its first child when it is centred;
  // negative: no limit.
  int MaxCentreOffset() const { return TheMaxCentreOffset; }
  int LevelSpacing() const { return TheLevelSpacing; }
  int SiblingSpacing() const { return TheSiblingSpacing; }
  // The first running position on the sibling axis.
  int StartPosition() const { return TheStartPosition; }
  // The position of the first level on the level axis.
  int StartLevelOffset() const { return TheStartLevelOffset; }
  int Orientation() const { return TheOrientation; }
  void SetMaxCentreOffset(int aValue) { TheMaxCentreOffset = aValue; }
  void SetOrientation(int aValue) { TheOrientation = aValue; }

private:
  int TheMaxCentreOffset = -1;
  int TheLevelSpacing = 20;
  int TheSiblingSpacing = 10;
  int TheStartPosition = 10;
  int TheStartLevelOffset = 10;
  int TheOrientation = 0;
};

#endif
