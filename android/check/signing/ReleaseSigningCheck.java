import java.io.File;
import java.io.FileWriter;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * The release key's checks (android/signing/src/main/java/ReleaseSigning.java) against real
 * keystores made by keytool: each way a key can be missing or wrong stops with the name of the
 * setting at fault, and a right one, from a file or from the environment, is taken.
 *   java ReleaseSigningCheck WORK  (WORK holds store.p12 and store.jks, see check-android.sh)
 */
public final class ReleaseSigningCheck {
    private static int failures = 0;

    public static void main(String[] args) throws IOException {
        File work = new File(args[0]).getCanonicalFile();
        File repo = new File(work, "repo");
        File android = new File(repo, "android");
        android.mkdirs();
        File p12 = new File(work, "store.p12"), jks = new File(work, "store.jks");
        File garbage = write(new File(work, "garbage.jks"), "not a keystore");

        File good = props(work, "good.properties", "store.p12", "storepass", "game", "storepass");
        File missing = props(work, "missing.properties", "store.p12", null, "game", "storepass");
        File noStore = props(work, "nostore.properties", "absent.p12", "s", "game", "s");
        File wrongStore = props(work, "wrongstore.properties", "store.p12", "nope", "game", "x");
        File wrongAlias = props(work, "wrongalias.properties", "store.p12", "storepass", "other",
                "storepass");
        File wrongKey = props(work, "wrongkey.properties", "store.jks", "storepass", "game",
                "nope");
        File notStore = props(work, "notstore.properties", garbage.getPath(), "s", "game", "s");
        File inRepo = props(repo, "keystore.properties", p12.getPath(), "storepass", "game",
                "storepass");
        File storeInRepo = new File(repo, "store.p12");
        java.nio.file.Files.copy(p12.toPath(), storeInRepo.toPath(),
                java.nio.file.StandardCopyOption.REPLACE_EXISTING);
        File storeInside = props(work, "inside.properties", storeInRepo.getPath(), "storepass",
                "game", "storepass");

        Map<String, String> none = new HashMap<>();
        Map<String, String> envGood = env(jks.getPath(), "storepass", "game", "keypass");
        Map<String, String> envNoAlias = env(jks.getPath(), "storepass", null, "keypass");
        Map<String, String> envWrongKey = env(jks.getPath(), "storepass", "game", "wrong");
        Map<String, String> viaEnvFile = new HashMap<>();
        viaEnvFile.put("SC_KEYSTORE_PROPERTIES", wrongStore.getPath());

        // name, environment, -Psc.keystoreProperties, what the message must name (null: taken)
        Object[][] cases = {
            {"nothing given", none, null, "No release key is set"},
            {"a properties file that is not there", none, work + "/absent.properties",
                "sc.keystoreProperties: there is no file"},
            {"the settings inside the repository", none, inRepo.getPath(),
                "is inside the repository"},
            {"the keystore inside the repository", none, storeInside.getPath(),
                "the keystore " + storeInRepo + " is inside the repository"},
            {"a setting left out", none, missing.getPath(), "storePassword (in "},
            {"no keystore at storeFile", none, noStore.getPath(), "storeFile (in "},
            {"a wrong store password", none, wrongStore.getPath(),
                "storePassword (in " + wrongStore + ") does not open the keystore"},
            {"the file named by the environment", viaEnvFile, null,
                "storePassword (in " + wrongStore + ") does not open the keystore"},
            {"a key that is not there", none, wrongAlias.getPath(),
                "keyAlias (in " + wrongAlias + "): the keystore"},
            {"a wrong key password", none, wrongKey.getPath(),
                "keyPassword (in " + wrongKey + ") does not open the key \"game\""},
            {"a file that is no keystore", none, notStore.getPath(), "storeFile (in "},
            {"an environment variable left out", envNoAlias, null, "SC_KEY_ALIAS is not set"},
            {"a wrong key password in the environment", envWrongKey, null,
                "SC_KEY_PASSWORD does not open the key"},
            {"a good file (relative storeFile)", none, good.getPath(), null},
            {"a good environment (JKS, its own key password)", envGood, null, null},
        };
        for (Object[] c : cases) {
            @SuppressWarnings("unchecked")
            Map<String, String> e = (Map<String, String>) c[1];
            String expected = (String) c[3];
            String got;
            ReleaseSigning found = null;
            try {
                found = ReleaseSigning.read(android, e, c[2]);
                got = null;
            } catch (IllegalStateException x) {
                got = x.getMessage();
            }
            boolean ok = expected == null ? got == null && found != null
                    : got != null && got.contains(expected);
            // find() is read() without the exception; require() stops exactly when read() does.
            ok &= (ReleaseSigning.find(android, e, c[2]) == null) == (expected != null);
            boolean stopped = false;
            try {
                ReleaseSigning.require(null, android, e, c[2]);
            } catch (IllegalStateException x) {
                stopped = true;
            }
            ok &= stopped == (expected != null);
            System.out.println((ok ? "ok    " : "FAIL  ") + c[0] + (got == null ? "" : ": " + got));
            if (!ok) {
                failures++;
                System.out.println("      expected: " + (expected == null ? "taken" : expected));
            }
        }
        if (failures > 0) {
            System.out.println(failures + " release-key case(s) failed");
            System.exit(1);
        }
    }

    private static Map<String, String> env(String file, String storePass, String alias,
            String keyPass) {
        Map<String, String> e = new HashMap<>();
        e.put("SC_KEYSTORE_FILE", file);
        e.put("SC_KEYSTORE_PASSWORD", storePass);
        if (alias != null) e.put("SC_KEY_ALIAS", alias);
        e.put("SC_KEY_PASSWORD", keyPass);
        return e;
    }

    private static File props(File dir, String name, String store, String storePass,
            String alias, String keyPass) throws IOException {
        StringBuilder b = new StringBuilder("storeFile=" + store.replace("\\", "\\\\") + "\n");
        if (storePass != null) b.append("storePassword=").append(storePass).append('\n');
        b.append("keyAlias=").append(alias).append('\n');
        b.append("keyPassword=").append(keyPass).append('\n');
        return write(new File(dir, name), b.toString());
    }

    private static File write(File f, String text) throws IOException {
        f.getParentFile().mkdirs();
        try (FileWriter w = new FileWriter(f)) {
            w.write(text);
        }
        return f;
    }
}
