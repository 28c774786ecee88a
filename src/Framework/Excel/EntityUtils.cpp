/*
 * Turns a table name into its plain text in two steps, load then decrypt, and throws a
 * runtime_error naming the resource path when either step yields nothing.
 */
#include "Framework/Excel/EntityUtils.h"

#include "Assets/Resources.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/EncryptUtils.h"

std::string EntityUtils::LoadPlainText(const std::string& tableName) {
  const std::string path = BuildSettings::TablePath(tableName);
  auto cipherText = Engine::Resources::LoadText(path);
  if (!cipherText) throw std::runtime_error("table resource '" + path + "' not found");
  auto plain = EncryptUtils::Decrypt(*cipherText);
  if (!plain) throw std::runtime_error("table resource '" + path + "' does not decipher");
  return *plain;
}
