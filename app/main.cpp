// Ardenix11: starts the window-framework library and ends it again.
int main() {
    return 0;
}
