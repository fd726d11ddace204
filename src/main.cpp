// Placeholder: replaced by the program's start.
int main() { return 0; }
