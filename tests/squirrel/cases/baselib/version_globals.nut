// Version and size globals of the 32-bit configuration.
print(_version_ + " " + _versionnumber_ + " " + _intsize_ + _floatsize_ + _charsize_ + "\n");
// expect: Squirrel 3.1 stable 310 441
