#include "platform/gl/graphicsdevice.h"

#include <cstring>

namespace plat::gl {

Matrix Matrix::Identity() {
    Matrix identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1;
    return identity;
}

bool Matrix::operator==(const Matrix& other) const {
    // Compared bytewise, as the render-state cache compares them.
    return std::memcmp(m, other.m, sizeof m) == 0;
}

Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[row][k] * b.m[k][column];
            product.m[row][column] = sum;
        }
    return product;
}

} // namespace plat::gl
